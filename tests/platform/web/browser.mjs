// Headless Chromium for the web page's tests and measurements.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

const chromium = process.env.CHROMIUM || '/usr/bin/chromium';

// A browser with a new empty profile; close() also removes the profile.
export async function launchBrowser() {
    const profile = mkdtempSync(join(tmpdir(), 'zembriol-chromium-'));
    const args = [
        '--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
        '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`,
    ];
    // Chromium refuses to run as root inside its sandbox.
    if (process.getuid?.() === 0)
        args.push('--no-sandbox');
    const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args, pipe: true });
    const close = browser.close.bind(browser);
    browser.close = async () => {
        await close();
        rmSync(profile, { recursive: true, force: true });
    };
    return browser;
}

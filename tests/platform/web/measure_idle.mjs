// The CPU the browser uses while the program waits for a key at the title
// screen, beside the same browser showing a blank page: every process of
// the browser counted, as a percentage of one core over the same time.
//
//   node measure_idle.mjs PAGE.html [SECONDS [LIMIT-RATIO]]
import { readdirSync, readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

import { launchBrowser } from './browser.mjs';

const [pagePath, secondsArgument = '5', limitArgument = '2'] = process.argv.slice(2);
const seconds = Number(secondsArgument);
const limitRatio = Number(limitArgument);
const sleep = (milliseconds) => new Promise((done) => setTimeout(done, milliseconds));

function parentOf(pid) {
    try {
        const stat = readFileSync(`/proc/${pid}/stat`, 'latin1');
        return Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
    } catch {
        return -1;
    }
}

// The browser's process and all below it.
function processTree(root) {
    const pids = readdirSync('/proc').filter((name) => /^\d+$/.test(name)).map(Number);
    const tree = new Set([root]);
    for (let grew = true; grew;) {
        grew = false;
        for (const pid of pids) {
            if (!tree.has(pid) && tree.has(parentOf(pid))) {
                tree.add(pid);
                grew = true;
            }
        }
    }
    return [...tree];
}

// Nanoseconds of CPU each process has used so far, from the scheduler's
// per-thread account.
function cpuTimes(root) {
    const times = new Map();
    for (const pid of processTree(root)) {
        try {
            let total = 0;
            for (const task of readdirSync(`/proc/${pid}/task`))
                total += Number(readFileSync(`/proc/${pid}/task/${task}/schedstat`, 'latin1').split(' ')[0]);
            times.set(pid, total);
        } catch {
            // gone meanwhile
        }
    }
    return times;
}

async function percentOfOneCore(root) {
    const before = cpuTimes(root);
    await sleep(seconds * 1000);
    let used = 0;
    for (const [pid, total] of cpuTimes(root))
        used += total - (before.get(pid) ?? 0);
    return used / (seconds * 1e9) * 100;
}

const browser = await launchBrowser();
try {
    const root = browser.process().pid;
    const page = await browser.newPage();
    await page.goto('about:blank');
    await sleep(3000);  // the browser's own start-up work is done
    const blank = await percentOfOneCore(root);
    await page.goto(pathToFileURL(resolve(pagePath)).href);
    await page.waitForFunction(() => Module.zembriol.state.waiting === 'key', { timeout: 10000 });
    await sleep(1000);
    const waiting = await percentOfOneCore(root);
    const ratio = waiting / Math.max(blank, 1e-9);
    console.log(`web display, waiting at the title screen for ${seconds} s: the browser used ${waiting.toFixed(3)}% `
        + `of one core, beside ${blank.toFixed(3)}% with a blank page: ${ratio.toFixed(2)}x (goal within ${limitRatio}x)`);
    process.exitCode = ratio <= limitRatio ? 0 : 1;
} finally {
    await browser.close();
}

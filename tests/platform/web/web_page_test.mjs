// The web page from the file system in headless Chromium: each key script
// of docs/scripts typed into it gives, pixel for pixel, the headless
// display's picture of the same script; the page's own behaviour around
// the program (focus loss, the pause, the end, a crash, the printer echo).
//
//   node web_page_test.mjs PAGE.html PICTURES-DIRECTORY [SCRIPTS-DIRECTORY]
// (the scripts: docs/scripts beside this file's folder, unless given)
import assert from 'node:assert/strict';
import { readdirSync } from 'node:fs';
import { basename, dirname, join, resolve } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { launchBrowser } from './browser.mjs';
import { pressCombo, typeScript } from './key_script.mjs';
import { untilWaiting } from './program_state.mjs';
import { readIndexedPng } from './png.mjs';

const [pagePath, picturesDirectory, scriptsArgument] = process.argv.slice(2).map((path) => resolve(path));
const scriptsDirectory = scriptsArgument ?? join(dirname(fileURLToPath(import.meta.url)), '../../../docs/scripts');
const scripts = readdirSync(scriptsDirectory).filter((name) => name.endsWith('.keys')).sort();
const endLine = 'The program has ended. Reload to start again.';

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

async function openProgram() {
    const page = await browser.newPage();
    await page.goto(pathToFileURL(pagePath).href);
    await untilWaiting(page);
    return page;
}

// The canvas as RGB bytes, three a pixel.
async function canvasRgb(page) {
    const base64 = await page.evaluate(() => {
        const canvas = document.getElementById('page');
        const rgba = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        let binary = '';
        for (let i = 0; i < rgba.length; i += 4)
            binary += String.fromCharCode(rgba[i], rgba[i + 1], rgba[i + 2]);
        return btoa(binary);
    });
    return Buffer.from(base64, 'base64');
}

async function assertShows(page, pictureName) {
    const expected = readIndexedPng(join(picturesDirectory, pictureName + '.png'));
    const actual = await canvasRgb(page);
    assert.equal(actual.length, expected.rgb.length, `${pictureName}: the canvas has another size`);
    let differing = 0, first = -1;
    for (let i = 0; i < actual.length; i += 3) {
        if (actual[i] !== expected.rgb[i] || actual[i + 1] !== expected.rgb[i + 1] || actual[i + 2] !== expected.rgb[i + 2]) {
            differing++;
            if (first < 0)
                first = i / 3;
        }
    }
    const where = first < 0 ? '' : ` (the first at x ${first % expected.width}, y ${Math.floor(first / expected.width)})`;
    assert.equal(differing, 0, `${pictureName}: ${differing} pixels differ from the headless picture${where}`);
}

async function runScript(page, name) {
    await typeScript(page, join(scriptsDirectory, name), async (snap) => {
        await untilWaiting(page);
        await assertShows(page, snap);
    });
}

const statusLine = (page) => page.$eval('#status', (element) => element.textContent);

for (const script of scripts) {
    test(`${basename(script, '.keys')}: the canvas shows the headless display's picture`, async () => {
        const page = await openProgram();
        await runScript(page, script);
        assert.equal(await statusLine(page), '');
        await page.close();
    });
}

test('the page is scaled by whole numbers of device pixels, with crisp pixels', async () => {
    // devicePixels null: not even one whole factor fits, and the page is as
    // large as fits in the area above the line, smoothed.
    const cases = [
        { viewport: { width: 800, height: 600, deviceScaleFactor: 1 }, devicePixels: 640 },
        { viewport: { width: 1400, height: 1100, deviceScaleFactor: 1 }, devicePixels: 1280 },
        { viewport: { width: 1000, height: 800, deviceScaleFactor: 1.5 }, devicePixels: 1280 },
        { viewport: { width: 500, height: 400, deviceScaleFactor: 1 }, devicePixels: null },
    ];
    const page = await openProgram();
    for (const { viewport, devicePixels } of cases) {
        await page.setViewport(viewport);
        const wanted = () => page.$eval('#screen', (screen, devicePixels) => devicePixels
            ?? Math.min(screen.clientWidth, screen.clientHeight * 4 / 3) * window.devicePixelRatio, devicePixels);
        // The page fits itself to the new size when its area changes size.
        await page.waitForFunction((devicePixels) => {
            const canvas = document.getElementById('page');
            const screen = document.getElementById('screen');
            const want = devicePixels ?? Math.min(screen.clientWidth, screen.clientHeight * 4 / 3) * window.devicePixelRatio;
            return Math.abs(parseFloat(canvas.style.width) * window.devicePixelRatio - want) < 0.01;
        }, { timeout: 2000 }, devicePixels).catch(() => {});
        const shown = await page.$eval('#page', (canvas) => ({
            width: parseFloat(canvas.style.width) * window.devicePixelRatio,
            height: parseFloat(canvas.style.height) * window.devicePixelRatio,
            rendering: getComputedStyle(canvas).imageRendering,
        }));
        const at = JSON.stringify(viewport);
        const width = await wanted();
        assert.ok(Math.abs(shown.width - width) < 0.01, `${at}: ${shown.width} device pixels wide, not ${width}`);
        assert.ok(Math.abs(shown.height - width * 0.75) < 0.01, `${at}: ${shown.height} device pixels high`);
        assert.equal(shown.rendering, devicePixels ? 'pixelated' : 'auto', at);
        if (!devicePixels)
            assert.ok(width < 640, `${at}: the area would hold the page at 1x`);
    }
    await page.close();
});

test('the title is on the canvas before the program starts, in the pixels the program then puts there', async () => {
    const page = await browser.newPage();
    // The first two pictures put on the canvas, and whether the program had started at each.
    await page.evaluateOnNewDocument(() => {
        const original = CanvasRenderingContext2D.prototype.putImageData;
        window.pictures = [];
        CanvasRenderingContext2D.prototype.putImageData = function (image, ...rest) {
            if (window.pictures.length < 2)
                window.pictures.push({ pixels: image.data.slice(), programStarted: typeof Module !== 'undefined' });
            return original.call(this, image, ...rest);
        };
    });
    await page.goto(pathToFileURL(pagePath).href);
    await untilWaiting(page, 'key');
    const pictures = await page.evaluate(() => window.pictures.map(({ pixels, programStarted }, index) => ({
        programStarted,
        differing: pixels.reduce((count, value, i) => count + (value !== window.pictures[1 - index].pixels[i]), 0),
    })));
    assert.deepEqual(pictures, [{ programStarted: false, differing: 0 }, { programStarted: true, differing: 0 }]);
    await assertShows(page, 'title');
    await page.close();
});

test('a page out of sight, which makes no frames, starts the program all the same', async () => {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(() => {
        Object.defineProperty(document, 'hidden', { get: () => true });
        window.requestAnimationFrame = () => 0;
    });
    await page.goto(pathToFileURL(pagePath).href);
    await untilWaiting(page, 'key');
    await assertShows(page, 'title');
    await page.close();
});

test('the button and Alt+Enter switch full screen on and off', async () => {
    const page = await openProgram();
    const fullScreen = () => page.evaluate(() => document.fullscreenElement?.id ?? null);
    await page.click('#fullscreen');
    await page.waitForFunction(() => document.fullscreenElement !== null);
    assert.equal(await fullScreen(), 'screen');
    await pressCombo(page.keyboard, 'Alt+Enter');
    await page.waitForFunction(() => document.fullscreenElement === null);
    await pressCombo(page.keyboard, 'Alt+Enter');
    await page.waitForFunction(() => document.fullscreenElement !== null);
    await untilWaiting(page, 'key');
    await assertShows(page, 'title');
    await page.close();
});

test('the normal end and the end after the closing prompt show the line under the canvas', async () => {
    for (const script of ['farewell.keys', 'division-by-zero.keys']) {
        const page = await openProgram();
        await runScript(page, script);
        await untilWaiting(page, 'key');  // past the closing prompt's pause, which loses keys
        await page.keyboard.press('Space');
        await page.waitForFunction((line) => document.getElementById('status').textContent === line, {}, endLine);
        const rgb = await canvasRgb(page);
        assert.ok(rgb.every((byte) => byte === 0), `${script}: the page is not cleared at the end`);
        await page.close();
    }
});

test('a key held across a focus loss is released', async () => {
    const page = await openProgram();
    await page.keyboard.press('Space');
    await untilWaiting(page, 'key');
    // Ctrl goes down through the raw protocol, so that the browser's own
    // keyboard goes on without it, as when a window takes the keyboard away
    // and the release goes there.
    const session = await page.createCDPSession();
    await session.send('Input.dispatchKeyEvent',
        { type: 'rawKeyDown', code: 'ControlLeft', key: 'Control', windowsVirtualKeyCode: 17 });
    await untilWaiting(page, 'key');
    // Another tab takes the focus, and gives it back.
    const other = await browser.newPage();
    await other.bringToFront();
    await page.waitForFunction(() => !document.hasFocus());
    await other.close();
    await page.bringToFront();
    // With Ctrl still held, "1" and Enter would give no choice and a line feed.
    await runScript(page, 'tensile.keys');
    await page.close();
});

test('the page stays responsive during the one-second pause, and a key ends it', async () => {
    const page = await openProgram();
    await page.keyboard.press('Space');
    for (const key of ['Digit1', 'Enter', 'Digit6', 'Digit0', 'Digit0', 'Digit0', 'Digit0', 'Enter', 'Digit2', 'Enter'])
        await page.keyboard.press(key);
    await untilWaiting(page, 'time');
    const pauseStart = await page.evaluate(() => Module.zembriol.state.waits);
    // The page answers while the program pauses.
    assert.equal(await page.evaluate(() => 6 * 7), 42);
    await page.keyboard.press('Space');
    await untilWaiting(page, 'key');
    const waits = await page.evaluate((first) => Module.zembriol.state.recent.filter((wait) => wait.number >= first),
        pauseStart);
    const timed = waits.filter((wait) => wait.milliseconds >= 0);
    assert.ok(timed.length > 0);
    assert.ok(timed.slice(0, -1).every((wait) => wait.endedBy === 'time'));
    assert.equal(timed.at(-1).endedBy, 'key', 'the key did not end the pause');
    // The key that ended the pause stays queued: it also passes the result.
    await assertShows(page, 'menu');
    await page.close();
});

test('a crash of the program shows its message under the canvas', async () => {
    const page = await openProgram();
    // The program's next look at the canvas fails.
    await page.evaluate(() => { Module.zembriol.present = null; });
    await page.keyboard.press('Space');
    await page.waitForFunction(() => document.getElementById('status').textContent !== '', { timeout: 10000 });
    assert.match(await statusLine(page), /^The program stopped: TypeError: .*present.*\. Reload to start again\.$/);
    await page.close();
});

test('the bell sounds through Web Audio', async () => {
    const page = await browser.newPage();
    // Every tone the page starts, recorded.
    await page.evaluateOnNewDocument(() => {
        const Real = window.AudioContext;
        window.tones = [];
        window.AudioContext = class extends Real {
            createOscillator() {
                const oscillator = super.createOscillator();
                const start = oscillator.start.bind(oscillator);
                oscillator.start = (...when) => { window.tones.push(oscillator.frequency.value); start(...when); };
                return oscillator;
            }
        };
    });
    await page.goto(pathToFileURL(pagePath).href);
    await untilWaiting(page, 'key');
    await page.keyboard.press('Space');
    await untilWaiting(page, 'key');
    assert.deepEqual(await page.evaluate(() => window.tones), []);
    await page.keyboard.down('ControlLeft');
    await page.keyboard.press('KeyG');  // a control code the line editor answers with the bell
    await page.keyboard.up('ControlLeft');
    await untilWaiting(page, 'key');
    assert.deepEqual(await page.evaluate(() => window.tones), [800]);
    await page.close();
});

// Ctrl+PrtSc as a press and release, and as the release alone that some
// systems pass on.
for (const [way, printScreen] of [
    ['pressed', (keyboard) => keyboard.press('PrintScreen')],
    ['released only', (keyboard) => keyboard.up('PrintScreen')],
]) {
    test(`the printer echo (Print Screen ${way}) is offered as a download of the text so far`, async () => {
        const page = await openProgram();
        assert.equal(await page.$('#download-printer'), null, 'a download before anything was printed');
        await page.keyboard.press('Space');
        await untilWaiting(page, 'key');
        await page.keyboard.down('ControlLeft');
        await printScreen(page.keyboard);
        await page.keyboard.up('ControlLeft');
        for (const key of ['Digit2', 'Enter'])
            await page.keyboard.press(key);
        await untilWaiting(page, 'key');
        const text = await page.evaluate(async () => {
            const link = document.getElementById('download-printer');
            if (!link)
                return null;
            link.addEventListener('click', (event) => event.preventDefault());
            link.click();
            return (await fetch(link.href)).text();
        });
        assert.match(text ?? 'no download', /P E R C E N T {3}O F {3}E L O N G A T I O N/);
        await page.close();
    });
}

// One tensile calculation, 60000 over 2, and the log's rows offered then.
async function logAfterOneCalculation(page) {
    await page.keyboard.press('Space');
    await untilWaiting(page, 'key');
    for (const key of ['Digit1', 'Enter', 'Digit6', 'Digit0', 'Digit0', 'Digit0', 'Digit0', 'Enter', 'Digit2', 'Enter'])
        await page.keyboard.press(key);
    await untilWaiting(page, 'key');
    const text = await page.evaluate(async () => {
        const link = document.getElementById('download-log');
        if (!link)
            return null;
        link.addEventListener('click', (event) => event.preventDefault());
        link.click();
        return (await fetch(link.href)).text();
    });
    return (text ?? '').split('\r\n').filter((row) => row.length > 0);
}

test('the results log is offered as a download of its rows so far', async () => {
    const page = await openProgram();
    assert.equal(await page.$('#download-log'), null, 'a log before any calculation');
    const rows = await logAfterOneCalculation(page);
    assert.equal(rows.length, 2, `header and one row, got: ${rows}`);
    assert.match(rows[0], /^time,UTC offset,calculation,load as typed \(lb\),load \(lb\),/);
    const fields = rows[1].split(',');
    assert.deepEqual(fields.slice(2, 7), ['tensile', '60000', '60000', '2', '2']);
    assert.match(rows[1], /,"30,000",30000,lb \/ in²,,30000,no$/);
    await page.close();
});

// The browser in a time zone of Chromium's own (its override), its clock
// stopped at a moment of the test's choosing.
const zones = [
    { zone: 'Asia/Kolkata', moment: '2026-01-15T12:00:00Z', local: '2026-01-15T17:30:00', offset: '+05:30' },
    { zone: 'Asia/Kathmandu', moment: '2026-01-15T12:00:00Z', local: '2026-01-15T17:45:00', offset: '+05:45' },
    { zone: 'America/St_Johns', moment: '2026-01-15T12:00:00Z', local: '2026-01-15T08:30:00', offset: '-03:30' },
    // Summer time begins in Berlin at 01:00 UTC: a second before, and at the change.
    { zone: 'Europe/Berlin', moment: '2026-03-29T00:59:59Z', local: '2026-03-29T01:59:59', offset: '+01:00' },
    { zone: 'Europe/Berlin', moment: '2026-03-29T01:00:00Z', local: '2026-03-29T03:00:00', offset: '+02:00' },
];
for (const { zone, moment, local, offset } of zones) {
    test(`the log's time in ${zone} at ${moment} is ${local}${offset}`, async () => {
        const page = await browser.newPage();
        await page.emulateTimezone(zone);
        await page.evaluateOnNewDocument((milliseconds) => { Date.now = () => milliseconds; }, Date.parse(moment));
        await page.goto(pathToFileURL(pagePath).href);
        await untilWaiting(page);
        const rows = await logAfterOneCalculation(page);
        assert.equal(rows.length, 2, `header and one row, got: ${rows}`);
        assert.deepEqual(rows[1].split(',').slice(0, 2), [local, offset]);
        await page.close();
    });
}

test('a flood of queued keys leaves a frame at least every 100 ms while the program works through it', async () => {
    const page = await openProgram();
    await page.keyboard.press('Space');
    await untilWaiting(page, 'key');
    // The flood overflows the keyboard queue, which rings the bell; the
    // browser's first bell makes its audio context, a one-time pause of its
    // own (some 80 ms headless): rung once before, it is not counted.
    await page.keyboard.down('ControlLeft');
    await page.keyboard.press('KeyG');
    await page.keyboard.up('ControlLeft');
    await untilWaiting(page, 'key');
    // 20,000 presses at the menu's prompt, queued in one go; then each frame's time until the queue is empty.
    await page.evaluate(() => {
        for (let i = 0; i < 20000; ++i) {
            for (const type of ['keydown', 'keyup'])
                window.dispatchEvent(new KeyboardEvent(type, { code: 'KeyA', key: 'a', bubbles: true }));
        }
        window.frames = [performance.now()];
        // When each frame's callback runs: a frame's own time stamp may be
        // from before the presses were queued.
        const record = () => {
            window.frames.push(performance.now());
            if (Module.zembriol.pendingKeyEvents() > 0 || Module.zembriol.state.waiting === null)
                requestAnimationFrame(record);
        };
        requestAnimationFrame(record);
    });
    await untilWaiting(page, 'key');
    const frames = await page.evaluate(() => window.frames);
    const gaps = frames.slice(1).map((time, index) => time - frames[index]);
    const longest = Math.max(...gaps);
    assert.ok(frames.length > 2, 'no frame while the keys were taken');
    // The program gives the page a frame after each 25 ms of its own work;
    // the rest of a gap is the browser's wait for its next frame, which a
    // busy machine stretches. Without the turns the flood takes seconds.
    assert.ok(longest <= 100, `${longest.toFixed(1)} ms without a frame (${frames.length} frames: ${gaps.map((gap) => gap.toFixed(0)).join(' ')})`);
    await page.close();
});

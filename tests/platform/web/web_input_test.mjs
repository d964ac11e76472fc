// The web page's ways in and out besides the keyboard, in headless
// Chromium: pasting through the browser's paste, copying text cells out
// with the mouse, a phone's taps, soft keyboard text and on-screen keys,
// and the page around the canvas. The page is served over HTTP from this
// machine, so that it may be given the clipboard permission.
//
//   node web_input_test.mjs PAGE.html PICTURES-DIRECTORY
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { join, resolve } from 'node:path';
import { after, before, test } from 'node:test';

import { launchBrowser } from './browser.mjs';
import { untilWaiting } from './program_state.mjs';
import { readIndexedPng } from './png.mjs';

const [pagePath, picturesDirectory] = process.argv.slice(2).map((path) => resolve(path));

let browser, server, address;
before(async () => {
    const html = readFileSync(pagePath);
    server = createServer((request, response) => {
        response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
        response.end(html);
    });
    await new Promise((done) => server.listen(0, '127.0.0.1', done));
    address = `http://127.0.0.1:${server.address().port}/`;
    browser = await launchBrowser();
    await browser.defaultBrowserContext().overridePermissions(address,
        ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
});
after(async () => {
    await browser?.close();
    server?.close();
});

// From here on the page keeps each key event the program takes, as
// [kind, code], in window.taken.
async function recordTakenKeyEvents(page) {
    await page.evaluate(() => {
        const take = Module.zembriol.takeKeyEvent;
        window.taken = [];
        Module.zembriol.takeKeyEvent = () => {
            const event = take();
            if (event)
                window.taken.push([event.kind, event.code]);
            return event;
        };
    });
}

async function openProgram(emulation = null) {
    const page = await browser.newPage();
    if (emulation)
        await page.emulate(emulation);
    await page.goto(address);
    await untilWaiting(page, 'key');
    return page;
}

// One row of CSV: fields split at commas outside quotes.
function csvFields(row) {
    const fields = [];
    let field = '', quoted = false;
    for (let i = 0; i < row.length; i++) {
        const character = row[i];
        if (quoted && character === '"' && row[i + 1] === '"') {
            field += '"';
            i++;
        } else if (character === '"') {
            quoted = !quoted;
        } else if (character === ',' && !quoted) {
            fields.push(field);
            field = '';
        } else {
            field += character;
        }
    }
    fields.push(field);
    return fields;
}

// The results log's rows so far, from its download.
async function logRows(page) {
    const text = await page.evaluate(async () => {
        const link = document.getElementById('download-log');
        if (!link)
            return '';
        link.addEventListener('click', (event) => event.preventDefault());
        link.click();
        return (await fetch(link.href)).text();
    });
    return text.split('\r\n').filter((row) => row.length > 0).map(csvFields);
}

// A log row as time, calculation, the two readings (each as typed and as
// used) and the result as shown, as used and its unit: the log has a pair
// of columns for each quantity, and only a calculation's own are filled.
function readingsOf(row) {
    const readings = [];
    for (let quantity = 0; quantity < 6; quantity++) {
        if (row[4 + 2 * quantity] !== '')
            readings.push(row[3 + 2 * quantity], row[4 + 2 * quantity]);
    }
    return [row[0], row[2], ...readings, row[15], row[16], row[17]];
}

// Until the log has `count` rows of calculations.
async function untilLogged(page, count) {
    let rows = [];
    for (let attempt = 0; attempt < 100; attempt++) {
        await untilWaiting(page);
        rows = await logRows(page);
        if (rows.length > count)
            return rows.slice(1).map(readingsOf);
        await new Promise((done) => setTimeout(done, 50));
    }
    assert.fail(`the log has ${Math.max(rows.length - 1, 0)} rows, not ${count}`);
}

// A paste event as the browser's paste makes it, with this text on it.
async function pasteEvent(page, text) {
    await page.evaluate((text) => {
        const data = new DataTransfer();
        data.setData('text/plain', text);
        document.getElementById('input').dispatchEvent(
            new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
    }, text);
}

// The canvas as 0xRRGGBB pixels.
async function canvasPixels(page) {
    const base64 = await page.evaluate(() => {
        const canvas = document.getElementById('page');
        const rgba = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        let binary = '';
        for (let i = 0; i < rgba.length; i += 4)
            binary += String.fromCharCode(rgba[i], rgba[i + 1], rgba[i + 2]);
        return btoa(binary);
    });
    const bytes = Buffer.from(base64, 'base64');
    const pixels = new Uint32Array(bytes.length / 3);
    for (let i = 0; i < pixels.length; i++)
        pixels[i] = (bytes[3 * i] << 16) | (bytes[3 * i + 1] << 8) | bytes[3 * i + 2];
    return pixels;
}

// The screen point of a text cell's middle (rows and columns from 1).
async function cellPoint(page, row, column) {
    const box = await page.$eval('#page', (canvas) => {
        const rect = canvas.getBoundingClientRect();
        return { left: rect.left, top: rect.top, width: rect.width, height: rect.height };
    });
    return {
        x: box.left + ((column - 0.5) * 8) * box.width / 640,
        y: box.top + ((row - 0.5) * 16) * box.height / 480,
    };
}

test('a paste types its text as keys, paced, line ends as Enter, characters code page 437 lacks dropped', async () => {
    const page = await openProgram();
    // Past the title, the tensile calculator with a load line of 200
    // characters (more than the keystroke queue holds), and elongation
    // with characters the code page lacks around the numbers.
    const load = ' '.repeat(195) + '14500';
    await pasteEvent(page, ` 1\r\n${load}\r\n0.2003\r\n`);
    await untilLogged(page, 1);
    // Two blanks: the first ends the pause after the result and passes it.
    await pasteEvent(page, '  2\n2\u20ac\n2.5\ud83d\ude00\n');
    const rows = await untilLogged(page, 2);
    assert.equal(rows[0][1], 'tensile');
    assert.equal(rows[0][2], load);
    assert.equal(rows[0][6], '72,391');
    assert.deepEqual([rows[1][1], rows[1][2], rows[1][4], rows[1][6]], ['elongation', '2', '2.5', '25.000']);
    await page.close();
});

test('Ctrl+Shift+V and the context menu paste the clipboard, and Ctrl+V stays the PC key', async () => {
    const page = await openProgram();
    await page.evaluate(() => navigator.clipboard.writeText(' 1\n60000\n2\n'));
    // The right button puts the text area under the pointer: the browser's
    // menu there is an editable's, with Paste.
    const point = await cellPoint(page, 10, 40);
    await page.mouse.move(point.x, point.y);
    await page.mouse.down({ button: 'right' });
    assert.equal(await page.evaluate(({ x, y }) => document.elementFromPoint(x, y).id, point), 'input');
    await page.mouse.up({ button: 'right' });
    await page.keyboard.down('ControlLeft');
    await page.keyboard.down('ShiftLeft');
    await page.keyboard.press('KeyV');
    await page.keyboard.up('ShiftLeft');
    await page.keyboard.up('ControlLeft');
    let rows = await untilLogged(page, 1);
    assert.deepEqual(rows[0].slice(1, 6), ['tensile', '60000', '60000', '2', '2']);
    // The menu's Paste: the browser's paste command on the text area.
    await page.evaluate(() => navigator.clipboard.writeText('1\n90000\n3\n'));
    await page.keyboard.press('Enter');  // past the result
    await untilWaiting(page, 'key');
    await page.focus('#input');
    const session = await page.createCDPSession();
    await session.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', commands: ['paste'] });
    await session.send('Input.dispatchKeyEvent', { type: 'keyUp' });
    rows = await untilLogged(page, 2);
    assert.deepEqual(rows[1].slice(1, 3), ['tensile', '90000']);
    // Ctrl+V is the PC's key, which the program gets; nothing is pasted.
    await page.keyboard.press('Enter');
    await untilWaiting(page, 'key');
    await recordTakenKeyEvents(page);
    await page.keyboard.down('ControlLeft');
    await page.keyboard.press('KeyV');
    await page.keyboard.up('ControlLeft');
    await untilWaiting(page, 'key');
    assert.deepEqual(await page.evaluate(() => window.taken),
        [[1, 'ControlLeft'], [1, 'KeyV'], [3, 'KeyV'], [3, 'ControlLeft']]);
    assert.equal((await logRows(page)).length, 3);
    await page.close();
});

test('a drag copies text cells to the clipboard, shown inverted, and the program sees no key', async () => {
    const page = await openProgram();
    const title = readIndexedPng(join(picturesDirectory, 'title.png'));
    const before = await canvasPixels(page);
    const expected = Uint32Array.from({ length: 640 * 480 }, (_, i) =>
        (title.rgb[3 * i] << 16) | (title.rgb[3 * i + 1] << 8) | title.rgb[3 * i + 2]);
    assert.deepEqual(before, expected, 'the title is not shown');
    const waits = await page.evaluate(() => Module.zembriol.state.waits);
    const copies = [];
    for (const [from, to] of [[[1, 1], [30, 80]], [[30, 80], [1, 1]]]) {
        const start = await cellPoint(page, ...from), end = await cellPoint(page, ...to);
        await page.mouse.move(start.x, start.y);
        await page.mouse.down();
        await page.mouse.move((start.x + end.x) / 2, (start.y + end.y) / 2, { steps: 3 });
        await page.mouse.move(end.x, end.y, { steps: 3 });
        await page.mouse.up();
        await untilWaiting(page, 'key');
        copies.push(await page.evaluate(() => navigator.clipboard.readText()));
    }
    assert.equal(copies[0], copies[1], 'a backward drag copies the same cells');
    for (const line of ['T H E', 'Z E M B R I O L', 'PRESS ANY KEY TO CONTINUE'])
        assert.ok(copies[0].includes(line), `the copy lacks ${line}: ${JSON.stringify(copies[0])}`);
    assert.equal(copies[0].split('\n').length, 30, 'the 30 rows are not joined by line feeds');
    assert.ok(copies[0].split('\n').every((row) => !row.endsWith(' ')), 'a row keeps its trailing blanks');
    // The whole page selected: every pixel inverted, nothing else changed.
    const shown = await canvasPixels(page);
    let differing = 0;
    for (let i = 0; i < shown.length; i++) {
        if (shown[i] !== (expected[i] ^ 0xFFFFFF))
            differing++;
    }
    assert.equal(differing, 0, 'the selection is not shown inverted over the page');
    assert.equal(await page.evaluate(() => Module.zembriol.state.waiting), 'key');
    assert.ok(await page.evaluate((waits) => Module.zembriol.state.waits > waits, waits), 'the mouse never woke the program');
    // A key clears the selection and reaches the program: the menu follows.
    await page.keyboard.press('Space');
    await untilWaiting(page, 'key');
    const menu = readIndexedPng(join(picturesDirectory, 'menu.png'));
    const after = await canvasPixels(page);
    assert.ok(after.every((pixel, i) => pixel === ((menu.rgb[3 * i] << 16) | (menu.rgb[3 * i + 1] << 8) | menu.rgb[3 * i + 2])),
        'the title took no key from the mouse, or the selection stayed');
    await page.close();
});

test('a double click copies the number under the pointer with its separators', async () => {
    const page = await openProgram();
    await page.keyboard.press('Space');
    for (const key of ['Digit1', 'Enter', 'Digit6', 'Digit0', 'Digit0', 'Digit0', 'Digit0', 'Enter', 'Digit7', 'Enter'])
        await page.keyboard.press(key);
    await untilWaiting(page, 'key');
    // Find the result's cells in the copy of the whole page, then double-click its middle.
    const start = await cellPoint(page, 1, 1), end = await cellPoint(page, 30, 80);
    await page.mouse.move(start.x, start.y);
    await page.mouse.down();
    await page.mouse.move(end.x, end.y, { steps: 4 });
    await page.mouse.up();
    await untilWaiting(page, 'key');
    const rows = (await page.evaluate(() => navigator.clipboard.readText())).split('\n');
    const row = rows.findIndex((line) => line.includes('8,571'));
    assert.ok(row >= 0, `no result on the page: ${rows.join('|')}`);
    const number = rows[row].match(/[\d,.]*8,571[\d,.]*/)[0];
    const column = rows[row].indexOf(number) + 3;
    const point = await cellPoint(page, row + 1, column);
    await page.mouse.click(point.x, point.y, { clickCount: 1 });
    await page.mouse.click(point.x, point.y, { clickCount: 2 });
    await untilWaiting(page, 'key');
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), number.replace(/[.,]+$/, ''));
    await page.close();
});

const phone = {
    viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
    userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/126.0 Mobile Safari/537.36',
};

test('on a phone the canvas is as wide as the screen, and taps and soft keyboard text type a calculation', async () => {
    const page = await openProgram(phone);
    const width = await page.$eval('#page', (canvas) => canvas.getBoundingClientRect().width);
    assert.ok(Math.abs(width - 390) < 0.5, `the canvas is ${width} CSS pixels wide`);
    assert.equal(await page.$eval('#soft-keys', (row) => getComputedStyle(row).display), 'flex');
    await page.evaluate(() => document.getElementById('input').blur());
    await page.tap('#page');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'input', 'a tap does not bring up the keyboard');
    const session = await page.createCDPSession();
    // A soft keyboard's keys: keyCode 229 and the text as an input event,
    // or an input method's composition, committed.
    const softType = async (text) => {
        for (const character of text) {
            await session.send('Input.dispatchKeyEvent',
                { type: 'rawKeyDown', key: 'Unidentified', windowsVirtualKeyCode: 229, nativeVirtualKeyCode: 229 });
            await session.send('Input.insertText', { text: character });
            await session.send('Input.dispatchKeyEvent',
                { type: 'keyUp', key: 'Unidentified', windowsVirtualKeyCode: 229, nativeVirtualKeyCode: 229 });
        }
    };
    const compose = async (text) => {
        await session.send('Input.imeSetComposition', { text, selectionStart: text.length, selectionEnd: text.length });
        await session.send('Input.insertText', { text });
    };
    const tapKey = async (code) => { await page.tap(`#soft-keys [data-code="${code}"]`); };
    await softType(' ');
    await untilWaiting(page, 'key');
    await softType('1');
    await tapKey('Enter');
    await compose('600');
    await softType('00');
    await tapKey('Enter');
    await softType('3');
    await tapKey('Backspace');
    await softType('2');
    await tapKey('Enter');
    const rows = await untilLogged(page, 1);
    assert.deepEqual(rows[0].slice(1, 6), ['tensile', '60000', '60000', '2', '2']);
    await page.close();
});

test('each on-screen key sends its press and its release', async () => {
    const page = await openProgram(phone);
    // In the tensile calculator's first line, where every one of them is an editing key.
    for (const key of ['Space', 'Digit1', 'Enter'])
        await page.keyboard.press(key);
    await untilWaiting(page, 'key');
    await recordTakenKeyEvents(page);
    const codes = await page.$$eval('#soft-keys button', (buttons) => buttons.map((button) => button.dataset.code));
    assert.deepEqual(codes, ['Escape', 'Enter', 'Backspace', 'Tab', 'ArrowLeft', 'ArrowUp', 'ArrowDown', 'ArrowRight',
        'Home', 'End', 'Delete', 'Insert', 'KeyC']);
    for (const [index, code] of codes.entries()) {
        await page.evaluate(() => { window.taken = []; });
        await page.tap(`#soft-keys button:nth-child(${index + 1})`);
        const expected = code === 'KeyC'
            ? [[1, 'ControlLeft'], [1, 'KeyC'], [3, 'KeyC'], [3, 'ControlLeft']] : [[1, code], [3, code]];
        await page.waitForFunction((count) => window.taken.length >= count, { timeout: 5000 }, expected.length)
            .catch(() => {});
        assert.deepEqual(await page.evaluate(() => window.taken), expected, code);
    }
    assert.equal(await page.evaluate(() => document.activeElement.id), 'input', 'a key took the focus away');
    await page.close();
});

test('the page has a title, names the calculations, says how to start while unfocused, and keeps still at the end', async () => {
    const page = await openProgram();
    assert.equal(await page.$eval('h1', (heading) => heading.textContent), 'ZEMBRIOL');
    const about = await page.$eval('#about', (element) => element.textContent.toLowerCase());
    for (const calculation of ['tensile strength', 'percent elongation', 'percent reduction of area'])
        assert.ok(about.includes(calculation), `the page does not name ${calculation}`);
    const hint = () => page.$eval('#hint', (element) => getComputedStyle(element).visibility);
    assert.equal(await hint(), 'hidden');
    await page.evaluate(() => document.getElementById('input').blur());
    assert.equal(await hint(), 'visible');
    assert.match(await page.$eval('#hint', (element) => element.textContent), /click or tap.*type/i);
    await page.click('#page');
    assert.equal(await hint(), 'hidden');
    const boxes = () => page.evaluate(() => ['page', 'bar', 'heading'].map((id) => {
        const box = document.getElementById(id).getBoundingClientRect();
        return [id, box.left, box.top, box.width, box.height];
    }));
    const before = await boxes();
    for (const key of ['Space', 'KeyX', 'Enter'])
        await page.keyboard.press(key);
    await untilWaiting(page, 'key');
    await page.keyboard.press('Space');
    await page.waitForFunction(() => document.getElementById('status').textContent !== '');
    assert.deepEqual(await boxes(), before, 'something moved at the end');
    assert.equal(await hint(), 'hidden');
    await page.close();
});

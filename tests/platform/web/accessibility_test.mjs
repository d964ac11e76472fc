// The web page as a screen reader meets it: Chromium's accessibility tree
// (the DevTools protocol's Accessibility domain) read through a whole
// calculation holds the menu, the prompt, the typed value and the result
// with its unit, and its polite live region announces them.
//
//   node accessibility_test.mjs PAGE.html
import assert from 'node:assert/strict';
import { resolve } from 'node:path';
import { after, before, test } from 'node:test';
import { pathToFileURL } from 'node:url';

import { launchBrowser } from './browser.mjs';
import { untilWaiting } from './program_state.mjs';

const pagePath = resolve(process.argv[2]);

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

// Every named node of the tree: its role, its name, and the live setting
// of the nearest live region around it.
async function accessibleTexts(session) {
    const { nodes } = await session.send('Accessibility.getFullAXTree');
    const byId = new Map(nodes.map((node) => [node.nodeId, node]));
    const liveOf = (node) => {
        for (let at = node; at; at = byId.get(at.parentId)) {
            const live = at.properties?.find((property) => property.name === 'live');
            if (live && live.value.value !== 'off')
                return live.value.value;
        }
        return null;
    };
    return nodes.filter((node) => !node.ignored && node.name?.value)
        .map((node) => ({ role: node.role?.value, name: node.name.value, live: liveOf(node) }));
}

async function press(page, keys) {
    for (const key of keys)
        await page.keyboard.press(key);
}

test('the accessibility tree follows a whole calculation, and its live region announces it politely', async () => {
    const page = await browser.newPage();
    await page.goto(pathToFileURL(pagePath).href);
    const session = await page.createCDPSession();
    await session.send('Accessibility.enable');
    await untilWaiting(page, 'key');

    const has = async (text, { live = false } = {}) => {
        const texts = await accessibleTexts(session);
        return texts.some((node) => node.name.includes(text) && (!live || node.live === 'polite'));
    };
    const expectShown = async (text, options) => {
        const found = await has(text, options);
        const all = (await accessibleTexts(session)).map((node) => `${node.role} ${node.live ?? ''}: ${node.name}`);
        assert.ok(found, `"${text}"${options?.live ? ' announced' : ''} not in the tree:\n${all.join('\n')}`);
    };

    // The canvas is a labelled picture, not an unnamed one.
    const canvas = (await accessibleTexts(session)).find((node) => node.role === 'image');
    assert.match(canvas?.name ?? '', /ZEMBRIOL/);
    await expectShown('Z E M B R I O L');

    await press(page, ['Space']);
    await untilWaiting(page, 'key');
    await expectShown('M A I N');
    await expectShown('(1) COMPUTE A MATERIAL\'S TENSILE STRENGTH');
    await expectShown('ENTER YOUR CHOICE :', { live: true });

    await press(page, ['Digit1', 'Enter']);
    await untilWaiting(page, 'key');
    await expectShown('Enter the PSI when Tensile Specimen broke:', { live: true });
    await press(page, ['Digit6', 'Digit0', 'Digit0', 'Digit0', 'Digit0']);
    await untilWaiting(page, 'key');
    await expectShown('? 60000');
    assert.equal(await has('60000', { live: true }), false, 'the typed value is announced before Enter');

    await press(page, ['Enter']);
    await untilWaiting(page, 'key');
    await expectShown('broke:   ? 60000', { live: true });
    await press(page, ['Digit2', 'Enter']);
    await untilWaiting(page, 'key');  // past the second's pause, at the key wait
    await expectShown('30,000 lb / in\u00b2');
    await expectShown('The Tensile Strength of your material is:  30,000 lb / in\u00b2', { live: true });
    await expectShown('PRESS ANY KEY TO CONTINUE', { live: true });
    await page.close();
});

// Reading the page for its text is slow, so the first picture is drawn
// before it: in the frame that shows the title the text is still to come,
// and it is complete once the program waits.
test('the title is drawn before its text, which follows by the time the program waits', async () => {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(() => {
        const original = CanvasRenderingContext2D.prototype.putImageData;
        CanvasRenderingContext2D.prototype.putImageData = function (...args) {
            if (window.textAtFirstFrame === undefined) {
                window.textAtFirstFrame = null;
                requestAnimationFrame(() => {
                    window.textAtFirstFrame = document.getElementById('page-text').textContent;
                });
            }
            return original.apply(this, args);
        };
    });
    await page.goto(pathToFileURL(pagePath).href);
    await untilWaiting(page, 'key');
    assert.equal(await page.evaluate(() => window.textAtFirstFrame), '');
    assert.match(await page.evaluate(() => document.getElementById('page-text').textContent), /Z E M B R I O L/);
    await page.close();
});

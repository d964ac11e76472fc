// The time from navigation to the first frame that shows a drawn canvas:
// the program's page (its title screen) beside a blank page that puts one
// black 640x480 image on a canvas, in one browser, a fresh tab each time,
// the two in turns first. Each round gives a ratio; prints the median,
// lowest and highest, and fails when the median is over the budget.
//
//   node measure_first_frame.mjs PAGE.html [ROUNDS [BUDGET]]
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

import { launchBrowser } from './browser.mjs';
import { timeFirstFrame } from './first_frame.mjs';

const [pagePath, roundsArgument = '21', budgetArgument = '1.85'] = process.argv.slice(2);
const rounds = Number(roundsArgument);
const budget = Number(budgetArgument);

const blankDirectory = mkdtempSync(join(tmpdir(), 'zembriol-blank-'));
const blankPath = join(blankDirectory, 'blank.html');
writeFileSync(blankPath, `<!doctype html><html><body><canvas width="640" height="480"></canvas><script>
const context = document.querySelector('canvas').getContext('2d');
context.putImageData(context.createImageData(640, 480), 0, 0);
</script></body></html>`);

async function firstFrame(browser, url) {
    const page = await browser.newPage();
    try {
        return await timeFirstFrame(page, url);
    } finally {
        await page.close();
    }
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const spread = (times) => `median ${median(times).toFixed(1)} ms (${Math.min(...times).toFixed(1)} to ${Math.max(...times).toFixed(1)})`;

const browser = await launchBrowser();
let failed = false;
try {
    const program = pathToFileURL(resolve(pagePath)).href;
    const blank = pathToFileURL(blankPath).href;
    await firstFrame(browser, blank);  // the browser's own first-page work
    await firstFrame(browser, program);
    const ratios = [], programTimes = [], blankTimes = [];
    for (let round = 0; round < rounds; ++round) {
        let ours, theirs;
        if (round % 2 === 0) {
            ours = await firstFrame(browser, program);
            theirs = await firstFrame(browser, blank);
        } else {
            theirs = await firstFrame(browser, blank);
            ours = await firstFrame(browser, program);
        }
        programTimes.push(ours);
        blankTimes.push(theirs);
        ratios.push(ours / theirs);
    }
    const ratio = median(ratios);
    failed = !(ratio <= budget);
    console.log(`web page first frame / a blank canvas page's: ratio median ${ratio.toFixed(2)} `
        + `(min ${Math.min(...ratios).toFixed(2)}, max ${Math.max(...ratios).toFixed(2)}, ${rounds} rounds; `
        + `${spread(programTimes)} against ${spread(blankTimes)}) `
        + `budget ${budget}: ${failed ? 'OVER BUDGET' : 'within'}`);
} finally {
    await browser.close();
    rmSync(blankDirectory, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);

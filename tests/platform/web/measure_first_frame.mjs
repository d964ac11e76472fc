// The time from navigation to the first frame that shows a drawn canvas:
// the program's page beside a blank page that puts one black 640x480 image
// on a canvas, in one browser, a fresh tab each time, the two in turns
// first. The page's first frame shows the title screen's picture, before
// the program starts; its second picture is the program's own, from where
// it takes keys. Each round gives two ratios to the blank page's first
// frame: of the page's first frame, and of the program's first picture's.
// Prints the median, lowest and highest of each, and fails when a median
// is over its budget.
//
//   node measure_first_frame.mjs PAGE.html [ROUNDS [BUDGET [PROGRAM-BUDGET]]]
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

import { launchBrowser } from './browser.mjs';
import { timePictureFrames } from './first_frame.mjs';

const [pagePath, roundsArgument = '21', budgetArgument = '1.3', programBudgetArgument = '3.0'] = process.argv.slice(2);
const rounds = Number(roundsArgument);
const budget = Number(budgetArgument);
const programBudget = Number(programBudgetArgument);

const blankDirectory = mkdtempSync(join(tmpdir(), 'zembriol-blank-'));
const blankPath = join(blankDirectory, 'blank.html');
writeFileSync(blankPath, `<!doctype html><html><body><canvas width="640" height="480"></canvas><script>
const context = document.querySelector('canvas').getContext('2d');
context.putImageData(context.createImageData(640, 480), 0, 0);
</script></body></html>`);

async function pictureFrames(browser, url, pictures) {
    const page = await browser.newPage();
    try {
        return await timePictureFrames(page, url, pictures);
    } finally {
        await page.close();
    }
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const spread = (times) => `median ${median(times).toFixed(1)} ms (${Math.min(...times).toFixed(1)} to ${Math.max(...times).toFixed(1)})`;

const ratioLine = (what, ratios, times, blankTimes, limit) => `${what}: ratio median ${median(ratios).toFixed(2)} `
    + `(min ${Math.min(...ratios).toFixed(2)}, max ${Math.max(...ratios).toFixed(2)}, ${rounds} rounds; `
    + `${spread(times)} against ${spread(blankTimes)}) `
    + `budget ${limit}: ${median(ratios) <= limit ? 'within' : 'OVER BUDGET'}`;

const browser = await launchBrowser();
let failed = false;
try {
    const program = pathToFileURL(resolve(pagePath)).href;
    const blank = pathToFileURL(blankPath).href;
    await pictureFrames(browser, blank, 1);  // the browser's own first-page work
    await pictureFrames(browser, program, 2);
    const firstRatios = [], programRatios = [], firstTimes = [], programTimes = [], blankTimes = [];
    for (let round = 0; round < rounds; ++round) {
        let ours, theirs;
        if (round % 2 === 0) {
            ours = await pictureFrames(browser, program, 2);
            theirs = (await pictureFrames(browser, blank, 1))[0];
        } else {
            theirs = (await pictureFrames(browser, blank, 1))[0];
            ours = await pictureFrames(browser, program, 2);
        }
        firstTimes.push(ours[0]);
        programTimes.push(ours[1]);
        blankTimes.push(theirs);
        firstRatios.push(ours[0] / theirs);
        programRatios.push(ours[1] / theirs);
    }
    failed = !(median(firstRatios) <= budget) || !(median(programRatios) <= programBudget);
    console.log(ratioLine("web page first frame / a blank canvas page's", firstRatios, firstTimes, blankTimes, budget));
    console.log(ratioLine("the program's first picture / a blank canvas page's first frame", programRatios, programTimes,
        blankTimes, programBudget));
} finally {
    await browser.close();
    rmSync(blankDirectory, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);

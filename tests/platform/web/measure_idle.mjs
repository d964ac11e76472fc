// The wake-ups a browser makes while the program waits for a key at the
// title screen, beside another browser showing a blank page (one picture
// drawn on a canvas of the same size, a focused hidden text area) at the
// same time: the pages' main threads against a budget, every thread and
// the CPU of every process of each browser for the record.
//
//   node measure_idle.mjs PAGE.html [SECONDS [WAKE-UPS-OVER]]
import { readdirSync, readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

import { launchBrowser } from './browser.mjs';

const [pagePath, secondsArgument = '5', limitArgument = '60'] = process.argv.slice(2);
const seconds = Number(secondsArgument);
const wakeupsOver = Number(limitArgument);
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

function totalCpu(root) {
    let total = 0;
    for (const used of cpuTimes(root).values())
        total += used;
    return total;
}

// Voluntary context switches so far of every thread of the browser, or of
// its pages' main threads (where the program and the page's script run)
// when mainOnly: a thread that wakes from a wait and waits again makes
// one; preemption by a busy machine makes none.
function totalWakeups(root, mainOnly = false) {
    let total = 0;
    for (const pid of processTree(root)) {
        try {
            if (mainOnly && !readFileSync(`/proc/${pid}/cmdline`, 'latin1').includes('--type=renderer'))
                continue;
            for (const task of readdirSync(`/proc/${pid}/task`)) {
                if (mainOnly && Number(task) !== pid)
                    continue;
                const status = readFileSync(`/proc/${pid}/task/${task}/status`, 'latin1');
                total += Number(/^voluntary_ctxt_switches:\s*(\d+)/m.exec(status)?.[1] ?? 0);
            }
        } catch {
            // gone meanwhile
        }
    }
    return total;
}

// Two browsers side by side, one waiting at the program's title screen and
// one showing the blank canvas page, both sampled once a second over the
// same time, each second's wake-ups and CPU printed as the lowest, median
// and highest.
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const spread = (values) => [Math.min(...values), median(values), Math.max(...values)].map((v) => v.toFixed(2)).join('/');
// The yardstick: a page that draws one picture on a canvas of the
// program's size, focuses a hidden text area as the program's page does
// for typing, and then does nothing. The focused text area's caret blinks
// (Chromium's timer, twice a second, each tick a whole frame: about 45
// wake-ups a second) even though it is transparent and the text area
// unseen; the yardstick carries that cost too, so that what is left over
// is the program's own.
const blankCanvasPage = 'data:text/html,' + encodeURIComponent('<!doctype html><title>blank</title>'
    + '<canvas id="c" width="640" height="480"></canvas>'
    + '<textarea id="t" style="position: absolute; left: 0; top: 0; width: 1px; height: 1px; border: 0;'
    + ' padding: 0; opacity: 0; resize: none; caret-color: transparent; outline: none"></textarea><script>'
    + 'const c = document.getElementById("c").getContext("2d");'
    + 'c.fillStyle = "#0000aa"; c.fillRect(0, 0, 640, 480);'
    + 'document.getElementById("t").focus();</script>');
const program = await launchBrowser();
const blank = await launchBrowser();
try {
    const programPage = await program.newPage();
    const blankPage = await blank.newPage();
    await blankPage.goto(blankCanvasPage);
    await programPage.goto(pathToFileURL(resolve(pagePath)).href);
    await programPage.waitForFunction(() => Module.zembriol.state.waiting === 'key', { timeout: 10000 });
    await sleep(3000);  // the browsers' own start-up work is done
    const programRoot = program.process().pid, blankRoot = blank.process().pid;
    const programSeconds = [], blankSeconds = [];
    let programTotal = 0, blankTotal = 0;
    let programBefore = totalCpu(programRoot), blankBefore = totalCpu(blankRoot);
    let programWakeBefore = totalWakeups(programRoot), blankWakeBefore = totalWakeups(blankRoot);
    const programWakes = [], blankWakes = [];
    let programMainBefore = totalWakeups(programRoot, true), blankMainBefore = totalWakeups(blankRoot, true);
    const programMainWakes = [], blankMainWakes = [];
    for (let second = 0; second < seconds; ++second) {
        await sleep(1000);
        const programNow = totalCpu(programRoot), blankNow = totalCpu(blankRoot);
        const programUsed = programNow - programBefore, blankUsed = blankNow - blankBefore;
        programTotal += programUsed;
        blankTotal += blankUsed;
        programSeconds.push(programUsed / 1e7);  // percent of one core
        blankSeconds.push(blankUsed / 1e7);
        programBefore = programNow;
        blankBefore = blankNow;
        const programWakeNow = totalWakeups(programRoot), blankWakeNow = totalWakeups(blankRoot);
        programWakes.push(programWakeNow - programWakeBefore);
        blankWakes.push(blankWakeNow - blankWakeBefore);
        programWakeBefore = programWakeNow;
        blankWakeBefore = blankWakeNow;
        const programMainNow = totalWakeups(programRoot, true), blankMainNow = totalWakeups(blankRoot, true);
        programMainWakes.push(programMainNow - programMainBefore);
        blankMainWakes.push(blankMainNow - blankMainBefore);
        programMainBefore = programMainNow;
        blankMainBefore = blankMainNow;
    }
    const ratio = programTotal / Math.max(blankTotal, 1);
    const percent = (nanoseconds) => (nanoseconds / (seconds * 1e9) * 100).toFixed(3);
    // The budget is on the median second's wake-ups of the pages' main
    // threads, where a look at the keys would run; the other threads'
    // wake-ups (compositing, the GPU process, the browser's own
    // housekeeping, which now and then takes a second of 10% of a core in
    // either browser) move by more than such a look adds, and are printed
    // for the record with the CPU.
    const programMedian = median(programMainWakes), blankMedian = median(blankMainWakes);
    const within = programMedian <= blankMedian + wakeupsOver;
    console.log(`web display waiting at the title screen / a blank canvas page, ${seconds} s side by side: `
        + `main-thread wake-ups a second min/median/max ${spread(programMainWakes)} against ${spread(blankMainWakes)} `
        + `budget ${wakeupsOver} a second over on the median: ${within ? 'within' : 'OVER BUDGET'}`);
    console.log(`all threads' wake-ups a second min/median/max ${spread(programWakes)} against ${spread(blankWakes)}, no budget`);
    console.log(`CPU: ratio ${ratio.toFixed(2)} (${percent(programTotal)}% of one core against ${percent(blankTotal)}%; `
        + `per second min/median/max ${spread(programSeconds)}% against ${spread(blankSeconds)}%), no budget`);
    process.exitCode = within ? 0 : 1;
} finally {
    await program.close();
    await blank.close();
}

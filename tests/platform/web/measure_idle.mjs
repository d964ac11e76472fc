// The CPU a browser uses while the program waits for a key at the title
// screen, beside another browser showing a blank page (one picture drawn
// on a canvas of the same size) at the same time: every process of each
// browser counted. The wake-ups of each (voluntary context switches of
// all their threads) are printed for the record.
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

// Voluntary context switches of every thread of the browser so far: a
// thread that wakes from a wait and waits again makes one; preemption by a
// busy machine makes none.
function totalWakeups(root) {
    let total = 0;
    for (const pid of processTree(root)) {
        try {
            for (const task of readdirSync(`/proc/${pid}/task`)) {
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
// program's size and then does nothing.
const blankCanvasPage = 'data:text/html,' + encodeURIComponent('<!doctype html><title>blank</title>'
    + '<canvas id="c" width="640" height="480"></canvas><script>'
    + 'const c = document.getElementById("c").getContext("2d");'
    + 'c.fillStyle = "#0000aa"; c.fillRect(0, 0, 640, 480);</script>');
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
    }
    const ratio = programTotal / Math.max(blankTotal, 1);
    const percent = (nanoseconds) => (nanoseconds / (seconds * 1e9) * 100).toFixed(3);
    // The budget is on the median second's wake-ups, which a browser's
    // own housekeeping (a second of 10% of a core now and then, in either
    // browser) leaves alone; the CPU is printed for the record.
    const programMedian = median(programWakes), blankMedian = median(blankWakes);
    const within = programMedian <= blankMedian + wakeupsOver;
    console.log(`web display waiting at the title screen / a blank canvas page, ${seconds} s side by side: `
        + `wake-ups a second min/median/max ${spread(programWakes)} against ${spread(blankWakes)} `
        + `budget ${wakeupsOver} a second over on the median: ${within ? 'within' : 'OVER BUDGET'}`);
    console.log(`CPU: ratio ${ratio.toFixed(2)} (${percent(programTotal)}% of one core against ${percent(blankTotal)}%; `
        + `per second min/median/max ${spread(programSeconds)}% against ${spread(blankSeconds)}%), no budget`);
    process.exitCode = within ? 0 : 1;
} finally {
    await program.close();
    await blank.close();
}

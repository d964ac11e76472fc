// Where the web page's first frame goes: headless Chromium traces one load
// of the page (after two untraced ones, so that the browser's own first-
// page work is done) and prints, on the page's main thread from the
// navigation's commit to the first animation frame after the first drawing,
// the steps that take longest (parsing, each script, layout, paint, and
// whatever runs in the microtasks after a script) with the time inside them
// spent compiling WebAssembly lazily and JavaScript functions; then the
// WebAssembly compiled on other threads. The page starts the program after
// its first frame. Tracing slows every step.
//
//   node trace_first_frame.mjs PAGE.html [TRACE.json]
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

import { launchBrowser } from './browser.mjs';
import { timeFirstFrame } from './first_frame.mjs';

const [pagePath, kept] = process.argv.slice(2);
const scratch = mkdtempSync(join(tmpdir(), 'zembriol-trace-'));
const tracePath = kept || join(scratch, 'trace.json');

async function load(browser, url, traced) {
    const page = await browser.newPage();
    try {
        await timeFirstFrame(page, url, async () => {
            if (traced) {
                await page.tracing.start({ path: tracePath, categories: [
                    'devtools.timeline', 'v8', 'v8.wasm', 'blink', 'loading', 'toplevel'] });
            }
        });
        if (traced)
            await page.tracing.stop();
    } finally {
        await page.close();
    }
}

const url = pathToFileURL(resolve(pagePath)).href;
const browser = await launchBrowser();
try {
    await load(browser, url, false);
    await load(browser, url, false);
    await load(browser, url, true);
} finally {
    await browser.close();
}

const events = JSON.parse(readFileSync(tracePath, 'utf8')).traceEvents;
if (!kept)
    rmSync(scratch, { recursive: true, force: true });
// The browser parses pages of its own (in other renderers) meanwhile: the
// page's main thread is the one that parses the page.
const parse = events.find((event) => event.name === 'ParseHTML'
    && event.args?.beginData?.url === url);
const onMain = (event) => event.pid === parse.pid && event.tid === parse.tid && event.ph === 'X';
const commit = events.filter((event) => onMain(event) && event.name === 'FrameLoader::CommitDocumentLoader')
    .map((event) => event.ts).filter((ts) => ts <= parse.ts).pop() ?? parse.ts;
const frame = events.find((event) => onMain(event) && event.name === 'FireAnimationFrame' && event.ts > parse.ts);
const end = frame ? frame.ts : Infinity;
const ms = (microseconds) => (microseconds / 1000).toFixed(1).padStart(6);
const inside = (outer, name) => events.filter((event) => onMain(event) && event.name === name
    && event.ts >= outer.ts && event.ts < outer.ts + outer.dur).reduce((sum, event) => sum + event.dur, 0);

const steps = ['ParseHTML', 'EvaluateScript', 'BlinkScheduler_PerformMicrotaskCheckpoint', 'UpdateLayoutTree',
    'Layout', 'Paint', 'FireAnimationFrame'];
console.log('   at    took  on the main thread (ms from the commit)');
for (const event of events.filter((e) => onMain(e) && steps.includes(e.name) && e.ts >= commit && e.ts <= end)) {
    if (event.dur < 300 && event.name !== 'FireAnimationFrame')
        continue;
    const line = event.args?.data?.lineNumber;
    const what = event.name === 'EvaluateScript' ? `script at line ${line}`
        : event.name.startsWith('BlinkScheduler') ? 'microtasks (promise callbacks)' : event.name;
    const wasm = inside(event, 'wasm.CompileLazy'), script = inside(event, 'V8.CompileCode') + inside(event, 'v8.compile');
    const detail = wasm + script > 0 ? `  (WebAssembly compiled lazily ${ms(wasm).trim()}, JavaScript compiled ${ms(script).trim()})` : '';
    console.log(`${ms(event.ts - commit)}  ${ms(event.dur)}  ${what}${detail}`);
}
const background = events.filter((event) => event.ph === 'X' && event.pid === parse.pid && event.tid !== parse.tid
    && event.name.startsWith('wasm.') && event.ts >= commit && event.ts <= end);
const compiled = background.filter((event) => event.name === 'wasm.ExecuteCompilationUnits')
    .reduce((sum, event) => sum + event.dur, 0);
console.log(`WebAssembly compiled on other threads before the frame: ${ms(compiled).trim()} ms`);
console.log(`first frame: ${frame ? ms(frame.ts - commit).trim() : 'not found'} ms after the commit`);

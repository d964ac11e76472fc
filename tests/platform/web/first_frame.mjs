// The time from navigation to the first frame that shows a drawn canvas:
// in every document the first putImageData asks for the next frame, whose
// time is the page's first frame (milliseconds since navigation began).
function watchFirstFrame() {
    const original = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (...args) {
        if (window.firstFrame === undefined) {
            window.firstFrame = null;
            requestAnimationFrame(() => { window.firstFrame = performance.now(); });
        }
        return original.apply(this, args);
    };
}

// Opens url in page and gives its first frame's time; beforeLoad runs
// once the watch is in place, just before the navigation.
export async function timeFirstFrame(page, url, beforeLoad = async () => {}) {
    await page.evaluateOnNewDocument(watchFirstFrame);
    await beforeLoad();
    await page.goto(url);
    await page.waitForFunction(() => typeof window.firstFrame === 'number', { timeout: 20000 });
    return page.evaluate(() => window.firstFrame);
}

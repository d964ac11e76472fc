// The time from navigation to the frames that show the first pictures put
// on a canvas: in every document each of the first two putImageData calls
// asks for the next frame, whose time (milliseconds since navigation
// began) is that picture's frame. The program's page puts the title
// screen's picture first, before the program starts, and the program's
// own first picture second.
function watchPictureFrames() {
    const original = CanvasRenderingContext2D.prototype.putImageData;
    window.pictureFrames = [];
    let pictures = 0;
    CanvasRenderingContext2D.prototype.putImageData = function (...args) {
        const picture = pictures++;
        if (picture < 2)
            requestAnimationFrame(() => { window.pictureFrames[picture] = performance.now(); });
        return original.apply(this, args);
    };
}

// Opens url in page and gives the frame times of its first `pictures`
// pictures; beforeLoad runs once the watch is in place, just before the
// navigation.
export async function timePictureFrames(page, url, pictures, beforeLoad = async () => {}) {
    await page.evaluateOnNewDocument(watchPictureFrames);
    await beforeLoad();
    await page.goto(url);
    await page.waitForFunction((pictures) => window.pictureFrames.filter((time) => time !== undefined).length >= pictures,
        { timeout: 20000 }, pictures);
    return page.evaluate((pictures) => window.pictureFrames.slice(0, pictures), pictures);
}

// The frame time of the first picture.
export async function timeFirstFrame(page, url, beforeLoad = async () => {}) {
    return (await timePictureFrames(page, url, 1, beforeLoad))[0];
}

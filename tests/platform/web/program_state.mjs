// What the page's program is doing, as its bridge (Module.zembriol) tells.

// Until the program has started, has taken every key sent and waits again:
// for a key ('key'), for time ('time'), or either (null). The page starts
// the program after its first frame.
export async function untilWaiting(page, how = null) {
    await page.waitForFunction((how) => {
        if (typeof Module === 'undefined')
            return false;
        const state = Module.zembriol.state;
        return Module.zembriol.pendingKeyEvents() === 0 && (how ? state.waiting === how : state.waiting !== null);
    }, { timeout: 10000 }, how);
}

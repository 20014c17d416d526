// Times the programs' pages in headless Chromium and headless Firefox and
// prints the figures as JSON, by browser: each page's time from navigation to
// its first painted frame, against a hand-written page of the same window and
// against a bare page that paints one canvas; and Quorrel's bounce, clicked in
// its page, against the bare counted wait of the same counts in the same page.
// A browser that is not installed is left out, and the JSON says why.
// Usage: node pages.mjs <web folder> [rounds]; the packages are those that
// npm ci installs in tests/web.
import {BROWSERS, Skip, launchBrowser, serve} from '../../tests/web/harness.mjs';

const [webFolder, roundsArgument] = process.argv.slice(2);
const rounds = Number(roundsArgument || 7);
const PROGRAMS = ['velmora', 'pippolo', 'corvanta', 'quorrel'];
// Each program's page and its hand-written page, and the bare page.
const PAGES = ['bare', ...PROGRAMS.flatMap((name) => [name, `hand/${name}`])];

const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    return sorted[Math.floor(sorted.length / 2)];
};

// From navigation to the end of the first frame after the window is painted,
// its pictures decoded: the frame shows in the task after the callback of the
// frame that follows.
const markFirstFrame = () => {
    document.addEventListener('formsstarted', () => {
        requestAnimationFrame(() => setTimeout(() => { window.firstFrame = performance.now(); }));
    });
};

// A page's files come from the server or the browser's cache, as they do on
// a first visit, not from the page's service worker, which the hand-written
// pages lack; where the driver cannot say so, the worker serves them.
async function newPage(browser) {
    const page = await browser.newPage();
    try {
        await page.setBypassServiceWorker(true);
    } catch (error) {
        // Firefox's driver refuses at once, before any promise.
        if (error.name !== 'UnsupportedOperation')
            throw error;
    }
    return page;
}

async function firstFrame(browser, address) {
    const page = await newPage(browser);
    await page.evaluateOnNewDocument(markFirstFrame);
    await page.goto(address);
    await page.waitForFunction(() => window.firstFrame !== undefined, {timeout: 60000});
    const time = await page.evaluate(() => window.firstFrame);
    await page.close();
    return time;
}

// Every page loaded in turn, a different one first each round, so that none
// always follows the same; after one untimed load of each, so that each is
// timed from the browser's cache alike.
async function firstFrames(browser, base) {
    const times = Object.fromEntries(PAGES.map((name) => [name, []]));
    for (let round = -1; round < rounds; ++round) {
        const shift = (round + 1) % PAGES.length;
        for (const name of [...PAGES.slice(shift), ...PAGES.slice(0, shift)]) {
            const time = await firstFrame(browser, `${base}/${name}/`);
            if (round >= 0)
                times[name].push(time);
        }
    }
    return Object.fromEntries(PAGES.map((name) => [name, median(times[name])]));
}

async function bounce(browser, address) {
    const page = await newPage(browser);
    await page.goto(address);
    await page.waitForFunction(() => Module.forms && Module.forms.started, {timeout: 60000});
    const box = await (await page.$('.forms-client canvas')).boundingBox();
    const bounces = [];
    const bare = [];
    // The first bounce runs while the engine still compiles the handler's
    // optimised code, as the first load of a page fetches its files: untimed.
    // Each round times a bounce, then the bare wait: the two take turns, and
    // the ratio is each round's own, as the machine's speed drifts from one
    // second to the next by more than the window adds.
    for (let round = -1; round < rounds; ++round) {
        // Timed in the page, from the press of the click to the moment the
        // page has nothing left to run.
        await page.evaluate(() => {
            window.pressedAt = undefined;
            document.querySelector('.forms-client canvas')
                .addEventListener('mousedown', () => { window.pressedAt = performance.now(); }, {once: true});
        });
        await page.mouse.click(box.x + 300 + (round + 1) % 2 * 40, box.y + 60);
        await page.waitForFunction(() => window.pressedAt !== undefined && !Module.forms.busy
                                         && Module.forms.idleSince > window.pressedAt,
                                   {timeout: 120000, polling: 50});
        const bounced = await page.evaluate(() => Module.forms.idleSince - window.pressedAt);
        const waited = await page.evaluate(() => {
            const begin = performance.now();
            Module.ccall('bench_bareBounceWait', 'number', [], []);
            return performance.now() - begin;
        });
        if (round >= 0) {
            bounces.push(bounced);
            bare.push(waited);
        }
    }
    await page.close();
    return {bounce: median(bounces), bare: median(bare), ratio: median(bounces.map((time, round) => time / bare[round]))};
}

const server = await serve(webFolder, {cacheable: true});
const base = server.url.replace(/\/$/, '');
const result = {};
try {
    for (const name of BROWSERS) {
        let browser;
        try {
            browser = await launchBrowser({browser: name});
        } catch (error) {
            if (!(error instanceof Skip))
                throw error;
            result[name] = {skipped: error.message};
            continue;
        }
        try {
            result[name] = {
                version: await browser.version(),
                firstFrame: await firstFrames(browser, base),
                bounce: await bounce(browser, `${base}/quorrelbench/`),
            };
        } finally {
            await browser.close();
        }
    }
    console.log(JSON.stringify(result));
} finally {
    await server.stop();
}

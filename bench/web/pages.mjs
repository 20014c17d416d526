// Times the programs' pages in headless Chromium and prints the figures as
// JSON: each page's time from navigation to its first painted frame against a
// bare page that paints one canvas, and Quorrel's bounce, clicked in its page,
// against the bare counted wait of the same counts in the same page.
// Usage: node pages.mjs <web folder> [rounds]; the packages are those that
// npm ci installs in tests/web.
import {launchChromium, serve} from '../../tests/web/harness.mjs';

const [webFolder, roundsArgument] = process.argv.slice(2);
const rounds = Number(roundsArgument || 7);

const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    return sorted[Math.floor(sorted.length / 2)];
};

// From navigation to the end of the first frame after the window is painted:
// the frame shows in the task after the callback of the frame that follows.
const markFirstFrame = () => {
    document.addEventListener('formsstarted', () => {
        requestAnimationFrame(() => setTimeout(() => { window.firstFrame = performance.now(); }));
    });
};

async function firstFrame(browser, address) {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(markFirstFrame);
    await page.goto(address);
    await page.waitForFunction(() => window.firstFrame !== undefined, {timeout: 60000});
    const time = await page.evaluate(() => window.firstFrame);
    await page.close();
    return time;
}

async function bounce(browser, address) {
    const page = await browser.newPage();
    await page.goto(address);
    await page.waitForFunction(() => Module.forms && Module.forms.started, {timeout: 60000});
    const box = await (await page.$('.forms-client canvas')).boundingBox();
    const bounces = [];
    const bare = [];
    // The first bounce runs while the engine still compiles the handler's
    // optimised code, as the first load of a page fetches its files: untimed.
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
    return {bounce: median(bounces), bare: median(bare)};
}

const server = await serve(webFolder, {cacheable: true});
const base = server.url.replace(/\/$/, '');
const browser = await launchChromium();
try {
    const pages = {};
    for (const name of ['bare', 'velmora', 'pippolo', 'corvanta', 'quorrel']) {
        const times = [];
        // One load first, so that each page is timed from the browser's cache alike.
        await firstFrame(browser, `${base}/${name}/`);
        for (let round = 0; round < rounds; ++round)
            times.push(await firstFrame(browser, `${base}/${name}/`));
        pages[name] = median(times);
    }
    const result = {firstFrame: pages, bounce: await bounce(browser, `${base}/quorrelbench/`)};
    console.log(JSON.stringify(result));
} finally {
    await browser.close();
    await server.stop();
}

// What the tests of the programs' pages share: a static server for the web
// build's folders, a headless browser (Chromium through the DevTools
// protocol, Firefox through WebDriver BiDi), and a program's page driven with
// real input, its trace read from the console and its client area from
// screenshots.
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

// The packages that npm ci in this folder installs; without them no test runs.
let puppeteer, PNG;
try {
    puppeteer = (await import('puppeteer-core')).default;
    ({PNG} = (await import('pngjs')).default);
} catch (error) {
    console.error(`FAIL: ${error.message.split('\n')[0]} (npm ci in tests/web installs it)`);
    process.exit(1);
}
export {PNG};

export class Failure extends Error {}

// The browser a test runs in, named among its arguments as --browser=firefox,
// Chromium by default; the other arguments are the test's own.
const browserOption = process.argv.slice(2).find((argument) => argument.startsWith('--browser='));
export const BROWSER = browserOption ? browserOption.slice('--browser='.length) : 'chromium';
export const ARGUMENTS = process.argv.slice(2).filter((argument) => argument !== browserOption);
export const BROWSERS = ['chromium', 'firefox'];

export class Skip extends Error {}

export function fail(message) {
    throw new Failure(message);
}

function skip(message) {
    throw new Skip(message);
}

// Polls a condition, which may be async, until it gives a true value, which
// it returns; fails with the message (a function of nothing, for a message
// that tells what was seen) once the deadline passes.
export async function waitUntil(message, condition, seconds = 20) {
    const deadline = Date.now() + seconds * 1000;
    for (;;) {
        const value = await condition();
        if (value)
            return value;
        if (Date.now() > deadline)
            fail(typeof message === 'function' ? message() : message);
        await new Promise((resolve) => setTimeout(resolve, 50));
    }
}

const contentTypes = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.json': 'application/json',
    '.webmanifest': 'application/manifest+json',
    '.wasm': 'application/wasm',
    '.jpg': 'image/jpeg',
    '.jpeg': 'image/jpeg',
    '.png': 'image/png',
    '.gif': 'image/gif',
    '.bmp': 'image/bmp',
    '.ico': 'image/x-icon',
    '.webp': 'image/webp',
};

// The file a request names inside the root, or null for none: a path that
// leads out of the root, however spelled, names nothing.
function fileOf(root, url) {
    let name;
    try {
        name = decodeURIComponent(new URL(url, 'http://localhost').pathname);
    } catch {
        return null;
    }
    if (name.includes('\0'))
        return null;
    let file = path.join(root, name);
    if (file !== root && !file.startsWith(root + path.sep))
        return null;
    try {
        if (fs.statSync(file).isDirectory())
            file = path.join(file, 'index.html');
        return fs.statSync(file).isFile() ? file : null;
    } catch {
        return null;
    }
}

// Serves a folder on 127.0.0.1 on a free port; resolves to its address and a
// function that stops it. Its files are fetched anew each time, unless the
// browser may keep them, as a benchmark's repeated page loads want.
export async function serve(folder, {cacheable = false} = {}) {
    const root = path.resolve(folder);
    const server = http.createServer((request, response) => {
        const file = request.method === 'GET' || request.method === 'HEAD' ? fileOf(root, request.url) : null;
        if (!file) {
            response.writeHead(404, {'Content-Type': 'text/plain; charset=utf-8'});
            response.end('Not found\n');
            return;
        }
        response.writeHead(200, {
            'Content-Type': contentTypes[path.extname(file).toLowerCase()] || 'application/octet-stream',
            'Content-Length': fs.statSync(file).size,
            'Cache-Control': cacheable ? 'max-age=3600' : 'no-store',
        });
        if (request.method === 'HEAD')
            response.end();
        else
            fs.createReadStream(file).pipe(response);
    });
    await new Promise((resolve, reject) => {
        server.once('error', reject);
        server.listen(0, '127.0.0.1', resolve);
    });
    const stop = () => new Promise((resolve) => {
        server.closeAllConnections();
        server.close(resolve);
    });
    return {url: `http://127.0.0.1:${server.address().port}/`, stop};
}

// A browser's program: the variable's file, else the first of the names on
// the PATH.
function findProgram(variable, names) {
    if (process.env[variable])
        return fs.existsSync(process.env[variable]) ? process.env[variable] : null;
    for (const folder of (process.env.PATH || '').split(path.delimiter)) {
        for (const name of names) {
            const file = path.join(folder, name);
            try {
                fs.accessSync(file, fs.constants.X_OK);
                return file;
            } catch {
                // not in this folder
            }
        }
    }
    return null;
}

async function launchChromium() {
    const executablePath = findProgram('CHROMIUM', ['chromium', 'chromium-browser']);
    if (!executablePath)
        skip('Chromium is not installed (no chromium on the PATH, nor $CHROMIUM)');
    const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                  '--disable-component-update', '--disable-sync'];
    // Chromium refuses to start its sandbox as root.
    if (process.getuid && process.getuid() === 0)
        args.push('--no-sandbox');
    return puppeteer.launch({executablePath, headless: true, args});
}

// What Firefox would fetch on its own beside the pages: the tests and
// benchmarks run without a network, and such fetches would only wait and
// add noise. Puppeteer's own profile already quiets updates, reporting and
// safe browsing.
const FIREFOX_QUIET = {
    'network.connectivity-service.enabled': false,
    'network.captive-portal-service.enabled': false,
    'network.dns.disablePrefetch': true,
    'network.prefetch-next': false,
    'network.predictor.enabled': false,
    'network.trr.mode': 5,
    'browser.safebrowsing.update.enabled': false,
    'browser.region.update.enabled': false,
    'browser.region.network.url': '',
    'extensions.blocklist.enabled': false,
    'toolkit.telemetry.enabled': false,
    'toolkit.telemetry.server': '',
    'app.shield.optoutstudies.enabled': false,
    'messaging-system.rsexperimentloader.enabled': false,
    'dom.push.connection.enabled': false,
    'media.gmp-manager.url': '',
    'media.gmp-gmpopenh264.enabled': false,
};

// Firefox takes the language it asks pages in from its profile, which
// puppeteer makes anew, temporary, for each launch.
async function launchFirefox(language) {
    const executablePath = findProgram('FIREFOX', ['firefox-esr', 'firefox']);
    if (!executablePath)
        skip('Firefox is not installed (no firefox-esr or firefox on the PATH, nor $FIREFOX)');
    return puppeteer.launch({
        browser: 'firefox', executablePath, headless: true,
        extraPrefsFirefox: {...FIREFOX_QUIET, 'intl.accept_languages': language},
        env: {...process.env, MOZ_HEADLESS: '1', MOZ_CRASHREPORTER_DISABLE: '1'},
    });
}

// A browser, the test's by default, asking pages in the language given
// (Chromium's is set for each page instead).
export function launchBrowser({browser = BROWSER, language = 'en-US'} = {}) {
    if (!BROWSERS.includes(browser))
        fail(`unknown browser ${browser}: one of ${BROWSERS.join(', ')}`);
    return browser === 'firefox' ? launchFirefox(language) : launchChromium();
}

// A screenshot of the client area, its pixels decoded.
export class Shot {
    constructor(png) {
        this.width = png.width;
        this.height = png.height;
        this.data = png.data;
    }

    pixel(x, y) {
        const i = (y * this.width + x) * 4;
        return [this.data[i], this.data[i + 1], this.data[i + 2]];
    }

    // Near white: every channel at least 235.
    isWhite(x, y) {
        return this.pixel(x, y).every((channel) => channel >= 235);
    }

    // Whether a pixel differs from the other shot's by more than the fuzz, a
    // fraction of the largest colour distance.
    #differs(other, x, y, fuzz) {
        const a = this.pixel(x, y);
        const b = other.pixel(x, y);
        const distance = Math.sqrt(a.reduce((sum, channel, i) => sum + (channel - b[i]) ** 2, 0) / 3) / 255;
        return distance > fuzz;
    }

    // How many pixels of a box differ from the other shot's.
    differingPixels(other, box, fuzz) {
        let count = 0;
        for (let y = box.y; y < box.y + box.height; ++y) {
            for (let x = box.x; x < box.x + box.width; ++x)
                count += this.#differs(other, x, y, fuzz) ? 1 : 0;
        }
        return count;
    }

    // The smallest box holding every pixel that differs from the other
    // shot's, or null when none does.
    changedBox(other, fuzz) {
        let left = Infinity, top = Infinity, right = -1, bottom = -1;
        for (let y = 0; y < this.height; ++y) {
            for (let x = 0; x < this.width; ++x) {
                if (this.#differs(other, x, y, fuzz)) {
                    left = Math.min(left, x);
                    right = Math.max(right, x);
                    top = Math.min(top, y);
                    bottom = Math.max(bottom, y);
                }
            }
        }
        return right < 0 ? null : {x: left, y: top, width: right - left + 1, height: bottom - top + 1};
    }
}

// The nodes of an accessibility tree, depth first.
export function* nodes(node) {
    if (!node)
        return;
    yield node;
    for (const child of node.children || [])
        yield* nodes(child);
}

// The languages a page's browser asks for, in its Accept-Language header and
// navigator.languages, as a list ("fr-FR,zh-SG"): the list goes into
// navigator.languages as it is, weights included.
export async function speak(page, languages) {
    if (BROWSER !== 'chromium')
        return;
    const session = await page.createCDPSession();
    await session.send('Emulation.setUserAgentOverride',
                       {userAgent: await page.browser().userAgent(), acceptLanguage: languages});
}

// A program's page, opened with its trace on and started.
export class ProgramPage {
    constructor(page, name) {
        this.page = page;
        this.name = name;
        // Every console line: the trace, the report line, the browser's own.
        this.lines = [];
        this.errors = [];
        this.idles = 0;
        page.on('console', (message) => this.lines.push(message.text()));
        page.on('pageerror', (error) => this.errors.push(error.message));
    }

    // Opens the page in a viewport of puppeteer's (1024 x 768 unless given),
    // where a window that fits lies on whole pixels. The page's language,
    // which its report box speaks, is the browser's Accept-Language, which
    // navigator.language follows; Firefox's comes with the browser it runs in.
    async open(url, language, viewport) {
        await speak(this.page, language);
        await this.page.setViewport(viewport || {width: 1024, height: 768});
        await this.page.goto(new URL(`${this.name}/index.html?trace=forms.*`, url).href);
        await waitUntil(`${this.name} did not start: Module.forms.started stayed false`, () => {
            const aborted = this.lines.find((line) => line.startsWith('Aborted('));
            if (aborted)
                fail(`${this.name} did not start: ${aborted}`);
            return this.page.evaluate(() => Boolean(window.Module?.forms?.started));
        });
        if (viewport) {
            this.box = await this.clientBox();
            return;
        }
        // The window is centred: with an odd width to spare it would lie
        // between two pixels, and clicks and screenshots would fall beside the
        // program's pixels.
        const box = await this.clientBox();
        if (box.x % 1 !== 0)
            await this.page.setViewport({width: 1025, height: 768});
        this.box = await this.clientBox();
        if (this.box.x % 1 !== 0 || this.box.y % 1 !== 0)
            fail(`the client area lies between pixels, at (${this.box.x}, ${this.box.y})`);
    }

    // The client area's place and size in the viewport, in CSS pixels.
    clientBox() {
        return this.page.$eval('.forms-client', (client) => {
            const box = client.getBoundingClientRect();
            return {x: box.x, y: box.y, width: box.width, height: box.height};
        });
    }

    async expectClientSize(width, height) {
        const box = await this.clientBox();
        if (box.width !== width || box.height !== height)
            fail(`client area is ${box.width}x${box.height}, not ${width}x${height}`);
    }

    evaluate(...args) {
        return this.page.evaluate(...args);
    }

    // A click with real mouse events at a point of the client area; options
    // as puppeteer's (count: 2 for a double-click).
    click(x, y, options = {}) {
        return this.page.mouse.click(this.box.x + x, this.box.y + y, options);
    }

    // Keys by puppeteer's names; Space as ' ', the only name by which its
    // WebDriver BiDi keyboard knows the space bar.
    async press(...keys) {
        for (const key of keys)
            await this.page.keyboard.press(key === 'Space' ? ' ' : key);
    }

    count(text) {
        return this.lines.reduce((n, line) => n + (line.includes(text) ? 1 : 0), 0);
    }

    // Waits until the console holds at least the given number of lines containing the text.
    waitLines(text, count, seconds = 20) {
        return waitUntil(() => `expected ${count} trace lines with '${text}', saw ${this.count(text)}`,
                         () => this.count(text) >= count, seconds);
    }

    // The last value traced for a property, as in "set Image1.Left 1130.5926".
    lastValue(prefix) {
        const line = this.lines.findLast((l) => l.includes(prefix + ' '));
        return line === undefined ? undefined : line.split(' ').at(-1);
    }

    // Waits until the program has run every event given so far and the
    // console lines it wrote have all arrived: a line that the page writes
    // after them arrives after them.
    async waitIdle(seconds = 20) {
        await waitUntil(`${this.name} did not finish its events`,
                        () => this.page.evaluate(() => !Module.forms.busy && !Module.forms.queue.length), seconds);
        const marker = `end of events ${++this.idles}`;
        await this.page.evaluate((line) => console.log(line), marker);
        await waitUntil(`the console line '${marker}' did not arrive`, () => this.lines.includes(marker));
    }

    async screenshot() {
        const {x, y, width, height} = this.box;
        const data = await this.page.screenshot({type: 'png', clip: {x, y, width, height}});
        return new Shot(PNG.sync.read(Buffer.from(data)));
    }

    // Takes screenshots until one satisfies the check, and gives it.
    async waitScreen(message, check, seconds = 10) {
        let shot;
        await waitUntil(message, async () => check(shot = await this.screenshot()), seconds);
        return shot;
    }
}

// Runs a test of the web folder given as its argument in the browser named
// (--browser=): skips (status 77) when the folder lacks what the test needs
// or the browser is missing, fails (status 1) with one line saying why,
// followed by the console's last lines. The test is named by its script's
// file unless it gives a name.
export async function test(body, name = path.basename(process.argv[1], '.mjs')) {
    const web = ARGUMENTS[0];
    const cleanups = [];
    const pages = [];
    // One browser, or in Firefox one for each language the pages ask in.
    const browsers = new Map();
    const servers = new Map();
    let status = 0;

    const context = {
        // A program's built page, or a skip when it is not built.
        built(name) {
            const folder = path.join(web, name);
            for (const file of ['index.html', `${name}.js`, `${name}.wasm`]) {
                if (!fs.existsSync(path.join(folder, file)))
                    skip(`${path.join(folder, file)} is not built (the web build makes it)`);
            }
            return folder;
        },
        // A folder of the test's own, removed at the end.
        temporaryFolder() {
            const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'forms-web-'));
            cleanups.push(() => fs.rmSync(folder, {recursive: true, force: true}));
            return folder;
        },
        // The address of a folder served for the test, the web folder by
        // default.
        async served(root = web) {
            if (!servers.has(root)) {
                const server = await serve(root);
                cleanups.push(server.stop);
                servers.set(root, server.url);
            }
            return servers.get(root);
        },
        // A blank page of the browser, for a test that opens a program's page
        // on its own terms; in Firefox, of one browser for each language the
        // pages ask in.
        async newPage({language = 'en-US'} = {}) {
            const key = BROWSER === 'firefox' ? language : '';
            if (!browsers.has(key)) {
                const browser = await launchBrowser({language});
                cleanups.push(() => browser.close());
                browsers.set(key, browser);
            }
            return browsers.get(key).newPage();
        },
        // Opens a program's page, from the web folder or from another that
        // holds the program's folder, in a language, English by default, and
        // a viewport of puppeteer's.
        async open(name, {root = web, language = 'en-US', viewport} = {}) {
            context.built(name);
            const page = new ProgramPage(await context.newPage({language}), name);
            pages.push(page);
            await page.open(await context.served(root), language, viewport);
            return page;
        },
    };

    try {
        if (!web)
            fail('usage: node <test>.mjs [--browser=chromium|firefox] <web folder>');
        if (!fs.existsSync(web))
            skip(`${web} does not exist: the web build makes it`);
        await body(context);
        for (const page of pages) {
            if (page.errors.length)
                fail(`${page.name}'s page raised: ${page.errors[0]}`);
        }
        console.log(`${name} in ${BROWSER}: all checks passed`);
    } catch (error) {
        if (error instanceof Skip) {
            console.log(`SKIP: ${error.message}`);
            status = 77;
        } else {
            console.error(`FAIL: ${error instanceof Failure ? error.message : error.stack}`);
            for (const page of pages) {
                console.error(`--- last console lines of ${page.name}:`);
                console.error(page.lines.slice(-20).join('\n'));
            }
            status = 1;
        }
    }
    for (const cleanup of cleanups.reverse()) {
        try {
            await cleanup();
        } catch (error) {
            console.error(`cleaning up: ${error.message}`);
        }
    }
    process.exit(status);
}

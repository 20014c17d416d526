// Each program's page as an app: its manifest parses, names the program and
// its icons, whose pictures have the sizes it gives; once the page has been
// opened its service worker keeps it, so that with the network gone and its
// server stopped the page loads again and its program runs a click (and
// Corvanta loads a style picture). A later build's files reach the next
// visit: the new worker fetches them, removes the older build's cache and
// serves them, offline too; a build whose files cannot all be fetched is not
// installed, and the one before goes on serving.
import fs from 'node:fs';
import path from 'node:path';
import {ARGUMENTS, BROWSER, ProgramPage, fail, serve, test, waitUntil} from './harness.mjs';

// The clicks that each program runs offline, and the trace line they lead
// to; Quorrel's starts a bounce, which is not waited for to its end.
const PROGRAMS = [
    {program: 'velmora', name: 'Velmora', clicks: [[56, 36]], line: 'forms.event: Command1 Click'},
    {program: 'pippolo', name: 'Pippolo', clicks: [[344, 332]], line: 'forms.event: Command4 Click'},
    {program: 'corvanta', name: 'Corvanta', clicks: [[119, 75], [60, 110]],
     line: 'set Image1.Picture "jacket_2.jpg"'},
    {program: 'quorrel', name: 'Quorrel', clicks: [[300, 60]], line: 'set Image1.Top', bounces: true},
];

const ICON_SIZES = ['192x192', '512x512'];

// Whether the page's service worker controls it, which it does once it has
// kept every file of the page.
const controlled = (page) => page.evaluate(() => Boolean(navigator.serviceWorker?.controller));

// The names of the caches that the origin holds.
const cacheNames = (page) => page.evaluate(() => caches.keys());

// Loads the page again and waits until its program runs; its client area may
// have moved.
async function reload(programPage) {
    await programPage.page.reload();
    await waitUntil(`${programPage.name} did not start again`,
                    () => programPage.evaluate(() => Boolean(window.Module?.forms?.started)));
    programPage.box = await programPage.clientBox();
}

// Runs the program's click and waits for its trace line.
async function runClick(programPage, {clicks, line, bounces}) {
    const before = programPage.count(line);
    for (const [x, y] of clicks)
        await programPage.click(x, y);
    await programPage.waitLines(line, before + 1);
    if (!bounces)
        await programPage.waitIdle();
    const report = programPage.lines.find((text) => text.includes('run-time error'));
    if (report)
        fail(`${programPage.name} reported: ${report}`);
    if (programPage.errors.length)
        fail(`${programPage.name}'s page raised: ${programPage.errors[0]}`);
}

// The manifest as the page links it, parsed by the browser, and its icons as
// the browser decodes them.
async function checkManifest(page, {program, name}) {
    const manifest = await page.evaluate(async () => {
        const link = document.querySelector('link[rel="manifest"]');
        if (!link)
            return null;
        const response = await fetch(link.href);
        const data = await response.json();
        const icons = await Promise.all((data.icons || []).map(async (icon) => {
            const address = new URL(icon.src, link.href).href;
            const picture = await createImageBitmap(await (await fetch(address)).blob());
            return {...icon, address, decoded: `${picture.width}x${picture.height}`};
        }));
        return {...data, icons, address: link.href};
    });
    if (!manifest)
        fail(`${program}'s page links no manifest`);
    const folder = new URL('./', manifest.address).href;
    const expected = {name, short_name: name, display: 'standalone'};
    for (const [key, value] of Object.entries(expected)) {
        if (manifest[key] !== value)
            fail(`${program}'s manifest gives ${key} ${JSON.stringify(manifest[key])}, not ${JSON.stringify(value)}`);
    }
    for (const key of ['start_url', 'scope']) {
        if (new URL(manifest[key], manifest.address).href !== folder)
            fail(`${program}'s manifest gives ${key} ${manifest[key]}, not its folder`);
    }
    for (const size of ICON_SIZES) {
        const icon = manifest.icons.find((candidate) => candidate.sizes === size);
        if (!icon || icon.type !== 'image/png')
            fail(`${program}'s manifest has no PNG icon of ${size}: ${JSON.stringify(manifest.icons)}`);
        if (icon.decoded !== size)
            fail(`${program}'s icon ${icon.src} is ${icon.decoded}, not ${size}`);
    }
    if (BROWSER === 'chromium') {
        const session = await page.createCDPSession();
        const {installabilityErrors} = await session.send('Page.getInstallabilityErrors');
        if (installabilityErrors.length)
            fail(`Chromium does not find ${program}'s page installable: ${JSON.stringify(installabilityErrors)}`);
        await session.detach();
    }
}

// Opens a program's page from a server of its own, which it stops when asked.
async function openServed(newPage, root, program) {
    const server = await serve(root);
    const programPage = new ProgramPage(await newPage(), program);
    await programPage.open(server.url, 'en-US');
    return {programPage, server};
}

// Rewrites a page's service worker with another version, as a new build does.
function writeVersion(folder, version) {
    const file = path.join(folder, 'serviceworker.js');
    const text = fs.readFileSync(file, 'utf8');
    const changed = text.replace(/^const VERSION = '[^']*';$/m, `const VERSION = '${version}';`);
    if (changed === text)
        fail(`${file} holds no version to change`);
    fs.writeFileSync(file, changed);
}

test(async ({built, newPage, temporaryFolder}) => {
    const web = ARGUMENTS[0];
    for (const entry of PROGRAMS) {
        built(entry.program);
        const {programPage, server} = await openServed(newPage, web, entry.program);
        await checkManifest(programPage.page, entry);
        await waitUntil(`${entry.program}'s service worker did not take control of its page`,
                        () => controlled(programPage.page), 60);
        await server.stop();
        await programPage.page.setOfflineMode(true);
        await reload(programPage);
        const network = await programPage.evaluate(() => fetch('/').then(() => 'reached', () => 'unreachable'));
        if (network !== 'unreachable')
            fail(`the server was still ${network} from ${entry.program}'s page`);
        await runClick(programPage, entry);
        await programPage.page.close();
    }

    // Velmora's page in a folder of the test's, whose build then changes.
    const root = temporaryFolder();
    const folder = path.join(root, 'velmora');
    fs.cpSync(built('velmora'), folder, {recursive: true});
    const {programPage, server} = await openServed(newPage, root, 'velmora');
    const page = programPage.page;
    await waitUntil('velmora\'s service worker did not take control of its page', () => controlled(page), 60);
    const [first] = await cacheNames(page);

    // A build with a file missing on the server.
    fs.renameSync(path.join(folder, 'fit.js'), path.join(root, 'fit.js'));
    writeVersion(folder, 'incomplete');
    const state = await page.evaluate(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        await registration.update();
        const worker = registration.installing;
        if (!worker)
            return 'not installing';
        await new Promise((resolve) => {
            const settled = () => ['installed', 'activated', 'redundant'].includes(worker.state);
            if (settled())
                resolve();
            worker.addEventListener('statechange', () => settled() && resolve());
        });
        return worker.state;
    });
    if (state !== 'redundant')
        fail(`a build with a file missing was ${state}, not given up`);
    const kept = await cacheNames(page);
    if (kept.length !== 1 || kept[0] !== first)
        fail(`after a build with a file missing the caches are ${JSON.stringify(kept)}, not ${first} alone`);

    // A complete build whose style sheet changed.
    fs.renameSync(path.join(root, 'fit.js'), path.join(folder, 'fit.js'));
    fs.appendFileSync(path.join(folder, 'forms.css'), 'body { background: rgb(1, 2, 3); }\n');
    writeVersion(folder, 'changed');
    await reload(programPage);
    const latest = first.replace(/ [^ ]*$/, ' changed');
    await waitUntil(async () => `the next visit left the caches ${JSON.stringify(await cacheNames(page))}, ` +
                                `not ${latest} alone`, async () => {
        const names = await cacheNames(page);
        return names.length === 1 && names[0] === latest && await controlled(page);
    }, 60);
    await server.stop();
    await page.setOfflineMode(true);
    await reload(programPage);
    const background = await page.evaluate(() => getComputedStyle(document.body).backgroundColor);
    if (background !== 'rgb(1, 2, 3)')
        fail(`offline, the page after the new build has the background ${background}, not the new style sheet's`);
    await runClick(programPage, PROGRAMS[0]);
});

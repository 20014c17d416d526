// What a page shows before its program runs, and instead of it where it
// cannot run it, in the reader's language. On a slow connection (1.6 Mbit/s,
// 150 ms each way) a progress bar named for what it waits on shows at once,
// counts the module's bytes as they come and goes once the program runs. A
// page opened as a file, in a browser without WebAssembly, or whose module is
// missing on its server, says so in the page.
import fs from 'node:fs';
import path from 'node:path';
import {pathToFileURL} from 'node:url';
import {fail, nodes, speak, test, waitUntil} from './harness.mjs';

const LOADING = [
    {language: 'en-US', name: 'Loading the program…'},
    {language: 'zh-CN', name: '正在载入程序…'},
];

const OPENED_AS_FILE = {
    'en-US': 'This page was opened as a file, and a browser lets such a page load no program. ' +
             'Open it from a web server instead.',
    'zh-CN': '此页是作为文件打开的，浏览器不允许这样的网页载入程序。请改为通过网页服务器打开此页。',
};

// How the page is opened, and what it must say.
const REFUSALS = [
    {how: 'as a file', language: 'en-US', says: OPENED_AS_FILE['en-US']},
    {how: 'as a file', language: 'zh-CN', says: OPENED_AS_FILE['zh-CN']},
    {how: 'without WebAssembly', language: 'en-US',
     says: 'This browser cannot run the program: it needs WebAssembly, which the browser lacks or has switched off.'},
    {how: 'without WebAssembly', language: 'zh-CN',
     says: '此浏览器无法运行此程序：程序需要 WebAssembly，而浏览器不支持或已将其关闭。'},
    {how: 'without its module', language: 'en-US',
     says: 'The program could not be loaded (velmora.wasm: 404 Not Found). Check the connection and load the page again.'},
    {how: 'without its module', language: 'zh-CN',
     says: '无法载入程序（velmora.wasm: 404 Not Found）。请检查网络连接，然后重新载入此页。'},
];

const progressBar = async (page) =>
    [...nodes(await page.accessibility.snapshot())].find((node) => node.role === 'progressbar');

test(async ({built, newPage, served, temporaryFolder}) => {
    const folder = built('velmora');
    const url = new URL('velmora/index.html', await served()).href;

    for (const {language, name} of LOADING) {
        const page = await newPage();
        await speak(page, language);
        // Each visit fetches the module anew, as a first visit does: from the
        // browser's cache or the page's service worker it would arrive whole
        // before the bar is read.
        await page.setCacheEnabled(false);
        await page.setBypassServiceWorker(true);
        await page.emulateNetworkConditions({download: 1.6e6 / 8, upload: 1.6e6 / 8, latency: 150});
        await page.goto(url, {waitUntil: 'domcontentloaded'});
        const bar = await waitUntil('no progress bar shows while velmora loads', () => progressBar(page), 5);
        if (bar.name !== name)
            fail(`the progress bar is named '${bar.name}', not '${name}'`);
        await waitUntil('the progress bar does not count the bytes of the module', () => page.evaluate(() => {
            const progress = document.getElementById('forms-progress');
            return progress.hasAttribute('value') && progress.value > 0 && progress.value < progress.max;
        }), 30);
        await waitUntil('velmora did not start on the slow connection',
                        () => page.evaluate(() => Boolean(window.Module?.forms?.started)), 120);
        const left = await progressBar(page);
        if (left)
            fail(`a progress bar is left once velmora runs: ${JSON.stringify(left)}`);
        await page.close();
    }

    // The program's folder without its module.
    const incomplete = temporaryFolder();
    fs.mkdirSync(path.join(incomplete, 'velmora'));
    for (const file of fs.readdirSync(folder).filter((name) => !name.endsWith('.wasm')))
        fs.copyFileSync(path.join(folder, file), path.join(incomplete, 'velmora', file));
    const addresses = {
        'as a file': pathToFileURL(path.join(folder, 'index.html')).href,
        'without WebAssembly': url,
        'without its module': new URL('velmora/index.html', await served(incomplete)).href,
    };

    for (const {how, language, says} of REFUSALS) {
        const page = await newPage();
        await speak(page, language);
        if (how === 'without WebAssembly')
            await page.evaluateOnNewDocument(() => { delete globalThis.WebAssembly; });
        await page.goto(addresses[how], {waitUntil: 'domcontentloaded'});
        let seen;
        await waitUntil(() => `opened ${how} in ${language}, velmora's page says ${JSON.stringify(seen)}, not '${says}'`,
                        async () => {
            seen = await page.evaluate(() => {
                const status = document.getElementById('forms-status');
                return {text: status.textContent, shown: status.checkVisibility(),
                        loading: document.getElementById('forms-loading').checkVisibility()};
            });
            return seen.text === says && seen.shown && !seen.loading;
        });
        await page.close();
    }
});

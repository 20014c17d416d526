// The web backend's probe for the picture corpus (corpus.py): answers the
// requests on standard input with the web build's probe page in headless
// Chromium, the pictures served from the folder it starts in.
// Usage: node webprobe.mjs <folder of webpictureprobe.js and .wasm>
import fs from 'node:fs';
import path from 'node:path';
import readline from 'node:readline';
import {fileURLToPath} from 'node:url';

import {launchBrowser, serve, Skip, waitUntil} from '../web/harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const built = process.argv[2];

async function main() {
    for (const file of ['webpictureprobe.js', 'webpictureprobe.wasm']) {
        if (!fs.existsSync(path.join(built, file)))
            throw new Skip(`${path.join(built, file)} is not built (the web build makes it)`);
    }
    // The page and the module beside the pictures, as a program's page has its files.
    fs.copyFileSync(path.join(here, 'webprobe.html'), 'webprobe.html');
    for (const file of ['webpictureprobe.js', 'webpictureprobe.wasm'])
        fs.copyFileSync(path.join(built, file), file);
    const server = await serve('.');
    const browser = await launchBrowser();
    try {
        const page = await browser.newPage();
        await page.goto(server.url + 'webprobe.html');
        await waitUntil('the probe page never started', () => page.evaluate(() => window.probeReady === true));
        const lines = readline.createInterface({input: process.stdin});
        for await (const line of lines) {
            const [file, width, height, background, output] = line.split('\t');
            const result = await page.evaluate(async (file, width, height, background) => {
                const answer = await Module.ccall('forms_probePicture', 'string',
                                                  ['string', 'number', 'number', 'number'],
                                                  [file, width, height, background], {async: true});
                if (!answer.startsWith('loaded'))
                    return {answer};
                const canvas = document.getElementById('probe');
                const rgba = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
                let rgb = '';
                for (let i = 0; i < rgba.length; i += 4)
                    rgb += String.fromCharCode(rgba[i], rgba[i + 1], rgba[i + 2]);
                return {answer, rgb: btoa(rgb)};
            }, file, Number(width), Number(height), parseInt(background, 16));
            if (result.rgb)
                fs.writeFileSync(output, Buffer.from(result.rgb, 'base64'));
            process.stdout.write(result.answer + '\n');
        }
    } finally {
        await browser.close();
        await server.stop();
    }
}

try {
    await main();
} catch (error) {
    if (error instanceof Skip) {
        console.log(`SKIP: ${error.message}`);
        process.exit(77);
    }
    console.error(`FAIL: ${error.message}`);
    process.exit(1);
}

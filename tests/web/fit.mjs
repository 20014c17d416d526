// Each program's window wholly within reach on a page narrower than it: a
// phone's 390 pixels, touched, and a 1024-pixel browser window zoomed to
// 200 % (512 CSS pixels, two device pixels to one). Velmora's window then
// answers where it is drawn: a tap or click at the centre a button shows
// clicks that button, and the canvas maps the pointer back to the client area
// to within a CSS pixel, so that just inside its picture's stored box is the
// picture and just outside it the window.
import {fail, test} from './harness.mjs';

const VIEWS = [
    {view: 'phone', viewport: {width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true},
     touch: true},
    {view: 'zoomed', viewport: {width: 512, height: 384, deviceScaleFactor: 2}, touch: false},
];

const PROGRAMS = ['velmora', 'pippolo', 'corvanta', 'quorrel'];

// Velmora's picture covers (176, 120) to (370, 274) of its client area. The
// points alternate between its corners, far apart, so that no two make a
// double-click.
const PICTURE = {left: 176, top: 120, right: 370, bottom: 274};
const POINTS = [
    {corner: 'top left', inside: true, event: 'Image1 Click'},
    {corner: 'bottom right', inside: false, event: 'Form1 Click'},
    {corner: 'top left', inside: false, event: 'Form1 Click'},
    {corner: 'bottom right', inside: true, event: 'Image1 Click'},
];

// The whole CSS pixel nearest an edge of the client area, as the page draws
// it, on the side asked for: an edge's own pixel is inside.
function nearEdge(origin, scale, edge, inside, leading) {
    const at = origin + edge * scale;
    return leading === inside ? Math.ceil(at + 0.01) : Math.floor(at - 0.01);
}

async function windowBox(page) {
    return page.evaluate(() => {
        const box = document.querySelector('.forms-window').getBoundingClientRect();
        return {left: box.left, right: box.right, viewport: innerWidth,
                scrollable: document.documentElement.scrollWidth};
    });
}

test(async ({open}) => {
    for (const {view, viewport, touch} of VIEWS) {
        for (const program of PROGRAMS) {
            const page = await open(program, {viewport});
            const box = await windowBox(page);
            if (box.left < 0 || box.right > box.viewport + 0.5 || box.scrollable > box.viewport)
                fail(`${program} (${view}): the window spans ${box.left} to ${box.right} of a page ` +
                     `${box.viewport} wide, scrolling to ${box.scrollable}`);
            if (program !== 'velmora')
                continue;

            const client = page.box;
            const scale = client.width / 559;
            if (scale >= 1)
                fail(`velmora (${view}): the window is drawn at ${scale} of its size, not smaller`);
            const hit = (x, y) => touch ? page.page.touchscreen.tap(x, y) : page.page.mouse.click(x, y);

            const enlarge = await page.page.$eval('button[aria-label="放大"]', (button) => {
                const shown = button.getBoundingClientRect();
                return {x: shown.x + shown.width / 2, y: shown.y + shown.height / 2};
            });
            await hit(enlarge.x, enlarge.y);
            await page.waitLines('forms.event: Command1 Click', 1);
            await page.waitLines('set Image1.Width', 1);
            // Back to the picture's stored size, where its box is known.
            await page.page.$eval('button[aria-label="缩小"]', (button) => button.click());
            await page.waitLines('set Image1.Width', 2);
            await page.waitIdle();

            const counts = {'Image1 Click': 0, 'Form1 Click': 0};
            for (const {corner, inside, event} of POINTS) {
                const topLeft = corner === 'top left';
                const x = nearEdge(client.x, scale, topLeft ? PICTURE.left : PICTURE.right, inside, topLeft);
                const y = nearEdge(client.y, scale, topLeft ? PICTURE.top : PICTURE.bottom, inside, topLeft);
                await hit(x, y);
                counts[event] += 1;
                await page.waitLines(`forms.event: ${event}`, counts[event]);
            }
            await page.waitIdle();
            for (const [event, expected] of [...Object.entries(counts), ['DblClick', 0]]) {
                const seen = page.count(event === 'DblClick' ? ' DblClick' : `forms.event: ${event}`);
                if (seen !== expected)
                    fail(`velmora (${view}): '${event}' traced ${seen} times, not ${expected}`);
            }
        }
    }
});

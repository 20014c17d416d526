// What a screen reader finds in each program's page, read from Chromium's
// accessibility tree, and each page driven by the keyboard alone: the window
// named by its caption; its windowed controls taking the focus with Tab in
// the programs' focus order (the first on opening), each with its role and
// name; the pictures and labels that only the canvas shows named in its
// fallback content, front to back; each named once, with no description that
// repeats a name and no second stop for a list's arrow; the first button's
// focus shown from the start by a clear ring. Corvanta goes from start to
// verdict with
// the keyboard; Quorrel, with no control to focus, has its window take the
// focus, and Space there drops the globe.
import {BROWSER, fail, nodes, test, waitUntil} from './harness.mjs';

// Each program's focus order as its layout's TabIndex gives it, with the keys
// pressed once a control has the focus; then what the canvas shows once the
// keys' events have run, and, where it differs, what it shows at first: a
// picture out of the window's sight is not described.
const PROGRAMS = [
    {program: 'velmora', caption: 'Velmora', ring: true,
     focus: [{role: 'button', name: '放大'}, {role: 'button', name: '向右箭头'},
             {role: 'button', name: '向左箭头'}, {role: 'button', name: '缩小'}],
     drawn: [['image', '手捧麦穗的小仙女']]},
    {program: 'pippolo', caption: 'Pippolo', ring: true,
     focus: [{role: 'button', name: '向左箭头'}, {role: 'button', name: '向右箭头'},
             {role: 'button', name: '向上箭头'}, {role: 'button', name: '向下箭头'}],
     drawn: [['image', '戴红帽子的卡通小人']]},
    // Shoes one (380), jackets two (300), trousers one (180): 860 is over
    // budget. The title label takes no focus.
    {program: 'corvanta', caption: 'Brisvane',
     focus: [{role: 'combobox', name: '鞋子（四款）', keys: ['ArrowDown']},
             {role: 'combobox', name: '上衣(二款）', keys: ['ArrowDown', 'ArrowDown']},
             {role: 'combobox', name: '裤子（三款）', keys: ['ArrowDown']},
             {role: 'button', name: '价格核算', keys: ['Space']},
             {role: 'textbox', name: '购物结果', value: '透支了！'}],
     told: '透支了！',
     drawn: [['image', '上衣'], ['image', '裤子'], ['image', '鞋子'], ['text', 'Corvanta'], ['image', '心形链环手链']],
     after: ['set Image3.Picture "shoes_1.jpg"', 'set Image1.Picture "jacket_2.jpg"',
             'set Image2.Picture "trousers_1.jpg"']},
    // The globe's whole bounce ends on the floor.
    {program: 'quorrel', caption: 'Quorrel',
     focus: [{role: 'Canvas', name: 'Quorrel', keys: ['Space']}],
     drawnAtFirst: [],
     drawn: [['image', '地球']],
     after: ['forms.event: Form1 Click', 'set Image1.Top 4260'], seconds: 120},
];

// Chromium hands over its whole accessibility tree through the DevTools
// protocol: the roles, names and values below are its own.
const chromiumTree = {
    async hasRegion(page, name) {
        return [...nodes(await page.page.accessibility.snapshot())].some(
            (node) => node.role === 'region' && node.name === name);
    },

    async timesNamed(page, name) {
        return [...nodes(await page.page.accessibility.snapshot())].filter(
            (node) => node.role !== 'StaticText' && node.name === name).length;
    },

    // The nodes that have a description, as [name, description].
    async described(page) {
        return [...nodes(await page.page.accessibility.snapshot())].filter((node) => node.description)
            .map((node) => [node.name, node.description]);
    },

    async focused(page) {
        const node = [...nodes(await page.page.accessibility.snapshot())].find((each) => each.focused);
        return node && {role: node.role, name: node.name, value: node.value};
    },

    // The canvas's fallback content: the pictures' and the labels' nodes.
    async drawn(page) {
        const canvas = await page.page.$('.forms-client > canvas');
        return [...nodes(await page.page.accessibility.snapshot({root: canvas, interestingOnly: false}))]
            .filter((node) => node.role === 'image' || node.role === 'StaticText')
            .map((node) => [node.role === 'StaticText' ? 'text' : node.role, node.name]);
    },
};

// Firefox's tree is reached through WebDriver BiDi only by its locator,
// which finds the elements whose accessible node has a role and a name: so
// the nodes are found in Firefox's tree by role and name, and what the
// locator cannot tell (which element has the focus, a text field's value, a
// paragraph's text, which has no name) is read from the DOM. Firefox gives a
// canvas no role of its own, so the window that takes the focus is found by
// its name alone.
const FIREFOX_ROLES = {Canvas: null};

const firefoxTree = {
    async hasRegion(page, name) {
        return Boolean(await page.page.$(`::-p-aria([name="${name}"][role="region"])`));
    },

    async timesNamed(page, name) {
        return (await page.page.$$(`::-p-aria([name="${name}"])`)).length;
    },

    // The locator tells no descriptions: the attributes that give one.
    async described(page) {
        return page.evaluate(() => [...document.querySelectorAll('[aria-description], [title]')].map(
            (element) => [element.getAttribute('aria-label'),
                          element.getAttribute('aria-description') ?? element.title]));
    },

    // The element with the focus, told by the role and the name by which
    // Firefox's tree finds it among the elements of the roles expected.
    async focused(page, expected) {
        const role = expected.role in FIREFOX_ROLES ? FIREFOX_ROLES[expected.role] : expected.role;
        const selector = `::-p-aria(${expected.name ? `[name="${expected.name}"]` : ''}${role ? `[role="${role}"]` : ''})`;
        for (const element of await page.page.$$(selector)) {
            const focused = await element.evaluate((node) => node === document.activeElement && {
                canvas: node instanceof HTMLCanvasElement, value: node.value,
            });
            if (focused && (role || focused.canvas))
                return {role: expected.role, name: expected.name, value: focused.value};
        }
        return null;
    },

    // The pictures and paragraphs of the canvas's fallback content that
    // Firefox's tree holds, in the order of the document.
    async drawn(page) {
        const canvas = await page.page.$('.forms-client > canvas');
        const found = [...await canvas.$$('::-p-aria([role="image"])'), ...await canvas.$$('::-p-aria([role="paragraph"])')];
        return page.page.evaluate((...elements) => {
            const all = [...document.querySelectorAll('*')];
            return elements.sort((a, b) => all.indexOf(a) - all.indexOf(b))
                .map((element) => (element.getAttribute('role') === 'img' ? ['image', element.getAttribute('aria-label')]
                                                                          : ['text', element.textContent]));
        }, ...found);
    },
};

const tree = BROWSER === 'firefox' ? firefoxTree : chromiumTree;

async function expectDrawn(page, program, drawn) {
    const fallback = await tree.drawn(page);
    if (JSON.stringify(fallback) !== JSON.stringify(drawn))
        fail(`${program}: the canvas's fallback content is ${JSON.stringify(fallback)}, not ${JSON.stringify(drawn)}`);
}

// Relative luminance of a pixel's colour, as contrast ratios take it.
function luminance(rgb) {
    const linear = rgb.map((channel) => {
        const c = channel / 255;
        return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2];
}

// The focused button shows it as soon as the page starts, before any key: a
// solid ring at least two pixels wide, drawn round it in a colour that
// stands out from what lies beside it by a contrast of 3:1 at the least.
async function expectRing(page, program) {
    const ring = await page.evaluate(() => {
        const focused = document.activeElement;
        const style = getComputedStyle(focused);
        const box = focused.getBoundingClientRect();
        return {name: focused.getAttribute('aria-label'), style: style.outlineStyle,
                width: parseFloat(style.outlineWidth), offset: parseFloat(style.outlineOffset),
                left: box.left, middle: box.top + box.height / 2};
    });
    if (ring.style !== 'solid' || ring.width < 2)
        fail(`${program}: the focused ${ring.name} shows a ${ring.width}px ${ring.style} ring, not a solid one of 2px`);
    const shot = await page.screenshot();
    const x = Math.floor(ring.left - page.box.x - ring.offset - ring.width / 2);
    const y = Math.floor(ring.middle - page.box.y);
    const [drawn, beside] = [shot.pixel(x, y), shot.pixel(x - ring.width, y)];
    const [light, dark] = [luminance(drawn), luminance(beside)].sort((a, b) => b - a);
    if ((light + 0.05) / (dark + 0.05) < 3)
        fail(`${program}: the ring round ${ring.name} is ${drawn}, beside ${beside}: too little contrast`);
}

// What has the focus, as the DOM tells it, for a check that fails.
const domFocus = (page) => page.evaluate(() => {
    const element = document.activeElement;
    return element ? `<${element.localName}> '${element.getAttribute('aria-label') ?? ''}'` : 'nothing';
});

test(async ({open}) => {
    for (const {program, caption, ring, focus, drawn, drawnAtFirst = drawn, after = [], seconds, told} of PROGRAMS) {
        const page = await open(program);
        await expectDrawn(page, program, drawnAtFirst);
        if (ring)
            await expectRing(page, program);
        if (!await tree.hasRegion(page, caption))
            fail(`${program}: no region named ${caption} holds the window`);
        for (const [name, description] of await tree.described(page))
            fail(`${program}: '${name}' is described as '${description}'`);
        for (const {name} of focus.filter(({role}) => role !== 'Canvas')) {
            const times = await tree.timesNamed(page, name);
            if (times !== 1)
                fail(`${program}: '${name}' is read ${times} times`);
        }

        for (const [i, expected] of focus.entries()) {
            if (i > 0)
                await page.press('Tab');
            // A value comes once the events before it have run.
            let focused;
            let seen = 'nothing';
            await waitUntil(() => `${program}: focus ${i + 1} is on ${seen}, not ${expected.role} '${expected.name}'` +
                                  (expected.value === undefined ? '' : ` reading '${expected.value}'`), async () => {
                focused = await tree.focused(page, expected);
                seen = !focused ? await domFocus(page) : `${focused.role} '${focused.name}'` +
                                                        (focused.value === undefined ? '' : ` reading '${focused.value}'`);
                return focused?.role === expected.role && focused.name === expected.name &&
                       (expected.value === undefined || focused.value === expected.value);
            });
            await page.press(...(expected.keys || []));
        }

        // The verdict is read out where it is written, though the focus
        // stays on the button that asked for it.
        if (told)
            await waitUntil(`${program}: '${told}' is not read out`, () => page.evaluate(
                () => document.querySelector('.forms-announcer[aria-live=polite]')?.textContent)
                .then((text) => text === told));
        for (const line of after)
            await page.waitLines(line, 1, seconds);
        await page.waitIdle(seconds);
        await expectDrawn(page, program, drawn);
        if (page.count('run-time error'))
            fail(`${program}: ${page.lines.find((line) => line.includes('run-time error'))}`);
    }
});

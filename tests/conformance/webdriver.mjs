// Plays a program's scenario (scenarios/<program>.json) on its web page in
// headless Chromium or Firefox, through the web tests' harness: real input
// events, the trace read from the console and the client area from
// screenshots.
// Usage: node webdriver.mjs [--browser=chromium|firefox] <web folder> <scenario.json>
import fs from 'node:fs';
import path from 'node:path';
import {ARGUMENTS, BROWSER, PNG, fail, test, waitUntil} from '../web/harness.mjs';

// What a page can do beyond the common steps: show what its report box and
// its text box say, outlive the program it ran, speak the browser's language
// and take pictures from a folder the user picks.
const CAPABILITIES = new Set(['report-box-text', 'end-notice', 'input-after-end', 'language', 'folder-picker',
                              'text-box-contents']);

// The steps that a browser's driver cannot take, and why.
const LACKING = {
    chromium: {},
    firefox: {pickFolder: "Firefox's WebDriver BiDi hands a file input files, never a folder"},
}[BROWSER] ?? {};

// Why a run or a step is not played here, or null when it is.
function notPlayed({needs, step, steps = []}) {
    if (needs && !CAPABILITIES.has(needs))
        return `it needs ${needs}`;
    const lacking = [step, ...steps.map((each) => each.step)].find((kind) => LACKING[kind]);
    return lacking ? `${BROWSER} cannot ${lacking} (${LACKING[lacking]})` : null;
}

// The browser's names for the scenarios' keys.
const KEYS = {Down: 'ArrowDown', Up: 'ArrowUp', Enter: 'Enter'};

const scenarioFile = ARGUMENTS[1];
const scenario = scenarioFile && JSON.parse(fs.readFileSync(scenarioFile, 'utf8'));

const valueOf = (line) => line.split(' ').at(-1);
const number = (text) => Number(text.replace(/^"|"$/g, ''));
const format = (message, fields) => message.replace(/\{(\w+)\}/g, (_, name) => String(fields[name]));

// The values that the lines of a property carry, as an expectSeries step
// selects them: after the last line containing "after" (none before it), then
// sliced; and the value the property held before that line.
function series(lines, step) {
    let start = 0;
    let held;
    if (step.after !== undefined) {
        start = lines.findLastIndex((line) => line.includes(step.after)) + 1;
        if (start === 0)
            return {values: [], held};
        const before = lines.slice(0, start).findLast((line) => line.includes(step.of + ' '));
        held = before === undefined ? undefined : number(valueOf(before));
    }
    let values = lines.slice(start).filter((line) => line.includes(step.of + ' ')).map((line) => number(valueOf(line)));
    if (step.slice)
        values = values.slice(...step.slice);
    return {values, held};
}

// The message of an expectSeries step whose check fails, or null.
function seriesFailure(step, {values, held}) {
    const message = (fields) => format(step.fail, {values: values.join(' '), ...fields});
    const pairs = values.slice(1).map((value, i) => [values[i], value]);
    if ('first' in step)
        return values.length && values[0] === step.first ? null : message({first: values[0] ?? 'none'});
    if ('last' in step)
        return values.length && values.at(-1) === step.last ? null : message({last: values.at(-1) ?? 'none'});
    if ('stepsBy' in step)
        return pairs.every(([a, b]) => b - a === step.stepsBy) ? null : message({});
    if ('each' in step) {
        const expected = step.each === 'held' ? held : step.each;
        const ok = values.length && expected !== undefined && values.every((value) => value === expected);
        return ok ? null : message({held: held ?? 'none'});
    }
    if ('maxStep' in step) {
        const jumps = pairs.filter(([a, b]) => Math.abs(b - a) > step.maxStep).length;
        return jumps === 0 ? null : message({jumps});
    }
    if ('repeats' in step) {
        const repeats = pairs.filter(([a, b]) => a === b).map(([, b]) => b).join(' ');
        return repeats === step.repeats.join(' ') ? null : message({repeats});
    }
    fail(`an expectSeries step without a check: ${JSON.stringify(step)}`);
}

// Whether a screenshot passes one check of a waitScreen step.
function holds(check, shot, shots) {
    if (check.at) {
        const [r, g, b] = shot.pixel(...check.at);
        if (check.is === 'white')
            return shot.isWhite(...check.at);
        if (check.is === 'not white')
            return !shot.isWhite(...check.at);
        if (check.rgb)
            return [r, g, b].join() === check.rgb.join();
        if (check.greener !== undefined)
            return g > r + check.greener && g > b + check.greener;
        if (check.min)
            return [r, g, b].every((c, i) => check.min[i] <= c && c <= check.max[i]);
    }
    if (check.differs) {
        const {from, box: [x, y, width, height], fuzz, moreThan} = check.differs;
        return shot.differingPixels(shots.get(from), {x, y, width, height}, fuzz) > moreThan;
    }
    if (check.changed) {
        const {from, fuzz, within: [x0, y0, x1, y1], atLeast: [w, h]} = check.changed;
        const box = shot.changedBox(shots.get(from), fuzz);
        return Boolean(box) && box.width >= w && box.height >= h && box.x >= x0 && box.y >= y0 &&
               box.x + box.width <= x1 && box.y + box.height <= y1;
    }
    fail(`unknown screen check ${JSON.stringify(check)}`);
}

// The report box as the page shows it, or false while it shows none.
const reportBox = (page) => page.evaluate(() => {
    const dialog = document.querySelector('dialog.forms-report');
    return dialog?.open && {
        modal: dialog.matches(':modal'),
        title: dialog.querySelector('h2').textContent,
        text: dialog.querySelector('p').textContent,
        button: dialog.querySelector('button').textContent,
        language: dialog.closest('[lang]')?.lang,
        ended: Module.forms.ended,
    };
});

// A folder of 16 x 16 pictures of one colour each, for the page's folder picker.
function pictureFolder(parent, name, files) {
    const folder = path.join(parent, name);
    fs.mkdirSync(folder);
    for (const [file, [r, g, b]] of Object.entries(files)) {
        const picture = new PNG({width: 16, height: 16});
        for (let i = 0; i < picture.data.length; i += 4)
            picture.data.set([r, g, b, 255], i);
        fs.writeFileSync(path.join(folder, file), PNG.sync.write(picture));
    }
    return folder;
}

// A step in one line: its kind and what it is about.
const describe = (step) => `${step.step} ${step.note ?? step.text ?? step.line ?? ''}`.replace(/\s+/g, ' ').trim();

async function play(context, run, page) {
    const marks = new Map();
    const shots = new Map();
    let checks = 0;
    const since = (name) => (name === undefined ? page.lines : page.lines.slice(marks.get(name)));
    const count = (text, mark) => since(mark).filter((line) => line.includes(text)).length;
    const lastValue = (prefix) => page.lastValue(prefix);

    for (const step of run.steps) {
        if (Object.keys(step).length === 1 && step.note !== undefined)
            continue;
        const reason = notPlayed(step);
        if (reason) {
            console.log(`not checked here, ${reason}: ${describe(step)}`);
            continue;
        }
        switch (step.step) {
        case 'click':
            await page.click(...step.at, step.count > 1 ? {count: step.count, delay: 30} : {});
            continue;
        case 'keys':
            await page.press(...step.keys.map((key) => KEYS[key]));
            continue;
        case 'mark':
            marks.set(step.name, page.lines.length);
            continue;
        case 'settle':
            await page.waitIdle();
            continue;
        case 'pickFolder': {
            const folder = pictureFolder(context.temporaryFolder(), step.name, step.files);
            await (await page.page.$('#forms-folder')).uploadFile(folder);
            await waitUntil('the page does not name the folder picked', () => page.evaluate(
                (shown) => document.getElementById('forms-folder-name').textContent === shown, step.shown));
            continue;
        }
        }

        ++checks;
        switch (step.step) {
        case 'expectClientSize':
            await page.expectClientSize(step.width, step.height);
            break;
        case 'waitLines':
            await waitUntil(() => `expected ${step.count} trace lines with '${step.text}', saw ${count(step.text, step.since)}`,
                            () => count(step.text, step.since) >= step.count, step.seconds ?? 20);
            break;
        case 'expectLines': {
            const n = count(step.text, step.since);
            if (n < (step.atLeast ?? n) || n >= (step.below ?? n + 1) || n !== (step.exactly ?? n))
                fail(format(step.fail, {count: n}));
            break;
        }
        case 'expectValue': {
            const value = lastValue(step.of);
            const minus = step.minus === undefined ? undefined : lastValue(step.minus);
            let ok = value !== undefined && (step.minus === undefined || minus !== undefined);
            if (ok) {
                const d = number(value) * (step.times ?? 1) - (minus === undefined ? 0 : number(minus)) - step.equals;
                ok = step.tolerance ? Math.abs(d) < step.tolerance : d === 0;
            }
            if (!ok)
                fail(format(step.fail, {value, minus}));
            break;
        }
        case 'waitSeries':
            await waitUntil(step.fail, () => series(page.lines, step).values.length >= step.count, step.seconds ?? 20);
            break;
        case 'expectSeries': {
            const message = seriesFailure(step, series(page.lines, step));
            if (message)
                fail(message);
            break;
        }
        case 'expectCountsAt': {
            const counts = [];
            let n = 0;
            for (const line of page.lines) {
                if (line.includes(step.counting))
                    ++n;
                else if (line.includes(step.at))
                    counts.push(n);
            }
            if (counts.join(' ') !== step.equal.join(' '))
                fail(format(step.fail, {counts: counts.join(' ')}));
            break;
        }
        case 'waitScreen': {
            const shot = await page.waitScreen(step.fail, (s) => step.until.every((check) => holds(check, s, shots)),
                                               step.seconds ?? 10);
            if (step.name)
                shots.set(step.name, shot);
            break;
        }
        case 'expectReportBox': {
            const shown = await waitUntil('no report box', () => reportBox(page));
            if (shown.text !== step.text || shown.button !== step.button)
                fail(`the report box is ${JSON.stringify(shown)}`);
            // A screen reader reads it in the language it is written in.
            const language = /\p{Script=Han}/u.test(step.text) ? 'zh-Hans' : 'en';
            if (shown.language !== language)
                fail(`the report box is marked as '${shown.language}', not '${language}'`);
            break;
        }
        case 'dismissReport': {
            const shown = await waitUntil(`no report box titled ${step.title} for: ${step.line}`, () => reportBox(page));
            if (!shown.modal || shown.title !== step.title)
                fail(`the report box is ${JSON.stringify(shown)}`);
            if (shown.ended)
                fail('the program ended before its report was dismissed');
            await page.press('Enter');
            await waitUntil('the program did not end after the report was dismissed', () => page.evaluate(
                () => Module.forms.ended && !document.querySelector('dialog.forms-report')));
            await page.waitIdle();
            const reports = page.lines.filter((line) => line.includes('run-time error'));
            if (reports.length !== 1 || reports[0] !== step.line)
                fail(`the report lines are: ${JSON.stringify(reports)}`);
            break;
        }
        case 'expectEndNotice': {
            const notice = await waitUntil('the page does not say that the program has ended', () => page.evaluate(() => {
                const status = document.getElementById('forms-status');
                return !status.hidden && status.textContent;
            }));
            if (notice !== step.text)
                fail(`once ended the page says '${notice}'`);
            // The ended window takes no input and looks it; the focus is on
            // the notice, not lost to the page.
            const ended = await page.evaluate(() => {
                const frame = document.querySelector('.forms-window');
                return {inert: frame.inert, filter: getComputedStyle(frame.querySelector('.forms-client')).filter,
                        focus: document.activeElement?.id};
            });
            if (!ended.inert || ended.filter === 'none' || ended.focus !== 'forms-status')
                fail(`once ended the window is ${JSON.stringify(ended)}`);
            break;
        }
        case 'expectFolderButton': {
            const shown = await page.evaluate(() => document.getElementById('forms-files').innerText.trim());
            if (shown !== step.text)
                fail(`the folder button says '${shown}'`);
            break;
        }
        case 'expectTextBox': {
            const shown = await page.evaluate(() => document.querySelector('.forms-textbox').value);
            if (shown !== step.text)
                fail(format(step.fail, {shown}));
            break;
        }
        default:
            fail(`unknown step ${JSON.stringify(step)}`);
        }
    }
    return checks;
}

test(async (context) => {
    if (!scenario)
        fail('usage: node webdriver.mjs [--browser=chromium|firefox] <web folder> <scenario.json>');
    const name = scenario.program;
    let checks = 0;
    for (const [i, run] of scenario.runs.entries()) {
        const reason = notPlayed(run);
        if (reason) {
            console.log(`not checked here, ${reason}: run ${i + 1} (${run.about ?? ''})`);
            continue;
        }
        const options = {language: run.language ?? 'en-US'};
        // The page's folder on the server holds the style pictures; a copy
        // without them stands for a folder that lacks them.
        if (run.pictures === 'none') {
            const bare = path.join(context.temporaryFolder(), name);
            fs.mkdirSync(bare);
            for (const file of fs.readdirSync(context.built(name))) {
                if (!file.endsWith('.jpg'))
                    fs.copyFileSync(path.join(context.built(name), file), path.join(bare, file));
            }
            options.root = path.dirname(bare);
        }
        checks += await play(context, run, await context.open(name, options));
    }
    if (checks === 0)
        fail('the scenario checked nothing');
}, scenario?.program);

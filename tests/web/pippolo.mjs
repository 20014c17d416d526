// Pippolo's page in headless Chromium: the arrows, clicked with real mouse
// events, steer the figure one step a tick, as the trace shows.
import {fail, test, waitUntil} from './harness.mjs';

const valueOf = (line) => Number(line.split(' ').at(-1));

test(async ({open}) => {
    const pippolo = await open('pippolo');
    await pippolo.expectClientSize(549, 462);

    // The figure covers (32, 48) to (209, 225) on a white ground; its red cap at (112, 92).
    await pippolo.waitScreen('the figure does not show in its place on a white window',
                             (shot) => !shot.isWhite(112, 92) && shot.isWhite(500, 40) && shot.isWhite(30, 300));

    // At rest every tick stores the unchanged position.
    await pippolo.waitLines('set Image1.Left 480', 3);
    if (pippolo.count('set Image1.Top 720') < 3)
        fail('at rest a tick did not store Top 720');

    // The values that one property was set to since the last press of a
    // button, none before its first.
    const setsSince = (button, property) => {
        const click = `forms.event: ${button} Click`;
        const set = `set Image1.${property} `;
        let values = null;
        for (const line of pippolo.lines) {
            if (line.includes(click))
                values = [];
            else if (values && line.includes(set))
                values.push(valueOf(line));
        }
        return values || [];
    };
    const steer = async (button, x, y, property) => {
        await pippolo.click(x, y);
        await waitUntil(`no ticks after ${button}'s click`, () => setsSince(button, property).length >= 5);
        return setsSince(button, property);
    };
    const stepsBy = (values, step) => values.every((value, i) => i === 0 || value - values[i - 1] === step);

    const lefts = await steer('Command4', 344, 332, 'Left'); // right
    if (lefts[0] !== 530)
        fail(`the first tick steered right stored Left ${lefts[0]}, not 530`);
    if (!stepsBy(lefts, 50))
        fail(`steered right, Left did not grow by 50 a tick: ${lefts.join(' ')}`);
    if (setsSince('Command4', 'Top').some((top) => top !== 720))
        fail('steered right, Top left 720');

    const tops = await steer('Command1', 280, 276, 'Top'); // up
    if (tops[0] !== 670)
        fail(`the first tick steered up stored Top ${tops[0]}, not 670`);
    if (!stepsBy(tops, -50))
        fail(`steered up, Top did not fall by 50 a tick: ${tops.join(' ')}`);
    // Left stays at what the last tick before the press stored.
    const press = pippolo.lines.findIndex((line) => line.includes('forms.event: Command1 Click'));
    const reached = valueOf(pippolo.lines.slice(0, press).findLast((line) => line.includes('set Image1.Left ')));
    const held = [...new Set(setsSince('Command1', 'Left'))];
    if (held.length !== 1 || held[0] !== reached)
        fail(`steered up, Left did not stay at ${reached}: ${held.join(' ')}`);
});

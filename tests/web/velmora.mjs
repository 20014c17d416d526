// Velmora's page in headless Chromium: its buttons clicked with real mouse
// events change the picture, as the trace and the screen show.
import {fail, test} from './harness.mjs';

const near = (value, expected, tolerance) => Math.abs(Number(value) - expected) < tolerance;

test(async ({open}) => {
    const velmora = await open('velmora');
    await velmora.expectClientSize(559, 413);

    // Image1 covers (176, 120) to (370, 274); enlarged once it reaches (467, 351).
    await velmora.waitScreen('the picture does not show in its stored box on the wallpaper',
                             (shot) => shot.isWhite(180, 125) && !shot.isWhite(440, 330));

    await velmora.click(56, 36); // Command1, enlarge
    await velmora.waitLines('set Image1.Width', 1);
    if (!velmora.count('set Image1.Height 3465'))
        fail('enlarge did not store Height 3465');
    const width = velmora.lastValue('set Image1.Width');
    if (!near(width * 2.8369136, 4365, 0.01))
        fail(`enlarge stored Width ${width}, not 4365 twips`);
    await velmora.waitScreen('the enlarged picture does not reach (440, 330)', (shot) => shot.isWhite(440, 330));

    await velmora.click(200, 36); // Command2, shrink back
    await velmora.waitLines('set Image1.Width', 2);
    if (!velmora.count('set Image1.Height 2310'))
        fail('shrink did not bring Height back to 2310');
    await velmora.waitScreen('the shrunk picture still covers (440, 330)', (shot) => !shot.isWhite(440, 330));

    // A step is 200 horizontal units, whatever float the stored 2640 twips became.
    const expectMovedBy = (step, direction) => {
        const from = velmora.lastValue('get Image1.Left');
        const to = velmora.lastValue('set Image1.Left');
        if (!near(to - from, step, 0.001))
            fail(`moving ${direction} went from ${from} to ${to}`);
    };
    const left = velmora.count('set Image1.Left');
    await velmora.click(488, 36); // Command4, right
    await velmora.waitLines('set Image1.Left', left + 1);
    expectMovedBy(200, 'right');
    // 200 units are 567 twips, 38 pixels: the left edge moves from 176 to 214.
    await velmora.waitScreen('the picture did not move 38 pixels to the right',
                             (shot) => !shot.isWhite(180, 125) && shot.isWhite(218, 125));

    await velmora.click(344, 36); // Command3, left
    await velmora.click(344, 36);
    await velmora.waitLines('set Image1.Left', left + 3);
    expectMovedBy(-200, 'left');
    if (velmora.count('set Image1.Top'))
        fail('a button set Top');
});

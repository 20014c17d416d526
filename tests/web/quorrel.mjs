// Quorrel's page in headless Chromium: a click away from the globe runs one
// whole bounce, which the trace shows step by step and which leaves the globe
// resting on the floor; a click on the globe starts nothing; a click made
// during a bounce waits for its end; a double-click runs one bounce.
import {fail, test} from './harness.mjs';

// The Top writes of one bounce at the design size, whose floor is 4260.
const BOUNCE = 45481;
// A bounce takes some seconds in the browser; three of them, much less than this.
const BOUNCE_SECONDS = 120;

test(async ({open}) => {
    const quorrel = await open('quorrel');
    await quorrel.expectClientSize(404, 357);

    const tops = () => quorrel.lines.filter((line) => line.includes('set Image1.Top ')).map((line) => line.split(' ').at(-1));
    // How many Top writes the trace held when each Click of the given control was raised.
    const writesAtClicks = (control) => {
        const at = [];
        let writes = 0;
        for (const line of quorrel.lines) {
            if (line.includes('set Image1.Top '))
                ++writes;
            else if (line === `forms.event: ${control} Click`)
                at.push(writes);
        }
        return at.join(' ');
    };

    if (!quorrel.count('get Form1.Height 5760'))
        fail('Load did not read the outer height 5760');
    // The lawn where the globe will land.
    const before = await quorrel.waitScreen('the photograph does not show', (shot) => {
        const [r, g, b] = shot.pixel(80, 300);
        return g > r + 30 && g > b + 30;
    });
    if (quorrel.count('set Image1.Top'))
        fail('the globe moved before any click');

    // A second click while the first bounce runs waits for its end. It lands
    // away from the first, or the two would make a double-click.
    await quorrel.click(300, 60);
    await quorrel.waitLines('set Image1.Top', 1);
    await quorrel.click(340, 60);
    if (!await quorrel.evaluate(() => Module.forms.busy && Module.forms.queue.length > 0))
        fail('the first bounce had ended before the second click');
    await quorrel.waitLines('set Image1.Top', 2 * BOUNCE, BOUNCE_SECONDS);
    if (writesAtClicks('Form1') !== `0 ${BOUNCE}`)
        fail(`the Clicks of Form1 came after ${writesAtClicks('Form1')} writes, not after 0 and ${BOUNCE}`);

    const first = tops().slice(0, BOUNCE).map(Number);
    if (first[0] !== 0)
        fail(`the bounce started at ${first[0]}, not 0`);
    if (first.at(-1) !== 4260)
        fail(`the bounce ended at ${first.at(-1)}, not 4260`);
    const jumps = first.filter((top, i) => i > 0 && Math.abs(top - first[i - 1]) > 1).length;
    if (jumps)
        fail(`the globe jumped by more than a twip ${jumps} times`);
    // Each turn is written twice in a row: the floor, then a peak 400 twips lower each time.
    const turns = first.filter((top, i) => i > 0 && top === first[i - 1]).join(' ');
    const expected = Array.from({length: 10}, (_, i) => `4260 ${400 * (i + 1)}`).join(' ');
    if (turns !== expected)
        fail(`the bounce turned at ${turns}`);
    if (tops()[BOUNCE] !== '0')
        fail('the second bounce did not start again from 0');
    if (quorrel.lastValue('set Image1.Top') !== '4260')
        fail('the second bounce did not end on the floor');

    // The screen differs from the one before the first click only where the
    // globe rests: within (64, 284) to (95, 315), and by a whole ball.
    await quorrel.waitScreen('the globe does not rest on the floor at (64, 284)', (shot) => {
        const box = shot.changedBox(before, 0.02);
        return box && box.width >= 24 && box.height >= 24 && box.x >= 64 && box.y >= 284 &&
               box.x + box.width <= 96 && box.y + box.height <= 316;
    });

    // The resting globe itself: a Click of Image1, which has no handler.
    await quorrel.click(80, 300);
    await quorrel.waitLines('forms.event: Image1 Click', 1);

    // A double-click runs one bounce: its second press raises DblClick, which
    // has no handler, and not a second Click.
    await quorrel.click(300, 60, {count: 2, delay: 30});
    await quorrel.waitIdle(BOUNCE_SECONDS);
    if (!quorrel.count('forms.event: Form1 DblClick'))
        fail(`the double-click raised no DblClick; the Clicks of Form1 came after ${writesAtClicks('Form1')} writes`);
    if (quorrel.count('set Image1.Top') !== 3 * BOUNCE)
        fail(`the double-click ran to ${quorrel.count('set Image1.Top')} writes, not one bounce more`);
    if (writesAtClicks('Form1') !== `0 ${BOUNCE} ${2 * BOUNCE}`)
        fail(`the Clicks of Form1 came after ${writesAtClicks('Form1')} writes`);
    if (writesAtClicks('Image1') !== `${2 * BOUNCE}`)
        fail('a click on the globe moved it');
    if (quorrel.lastValue('set Image1.Top') !== '4260')
        fail('the last bounce did not end on the floor');
});

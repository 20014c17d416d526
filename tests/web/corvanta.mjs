// Corvanta's page in headless Chromium: styles chosen with real mouse and
// keyboard events load their pictures from the page's folder on its server
// and the button gives the verdict; served from a folder without the
// pictures, a choice ends in the report; a folder the user picks takes the
// place of the server's.
import fs from 'node:fs';
import path from 'node:path';
import {PNG, fail, test, waitUntil} from './harness.mjs';

// The framed boxes of the three pictures, in the client area.
const BOXES = [
    {x: 9, y: 121, width: 135, height: 135},
    {x: 173, y: 121, width: 135, height: 135},
    {x: 353, y: 121, width: 135, height: 135},
];

// The report of a missing style picture, in each language the page speaks,
// what the page says once the program has ended, and its folder button.
const REPORTS = [
    {language: 'en-US', text: 'Run-time error 53:\n\nFile not found: jacket_1.jpg', button: 'OK',
     notice: 'Corvanta has ended. Load the page again to start it anew.', folder: 'Use pictures from a folder…'},
    {language: 'zh-CN', text: '运行时错误 53：\n\n找不到文件：jacket_1.jpg', button: '确定',
     notice: 'Corvanta 已结束。重新载入此页即可再次启动。', folder: '使用文件夹中的图片…'},
];
const REPORT_LINE = 'Corvanta: run-time error 53: File not found: jacket_1.jpg';

const chooseJacket = async (corvanta, item) => {
    await corvanta.click(119, 75); // the jacket list's arrow
    await corvanta.click(60, item === 1 ? 93 : 110);
};

// Waits for the report box, checks what it says, dismisses it with Enter and
// checks that the program has ended: the page says so, no event runs any more.
async function expectReport(corvanta, report) {
    const shown = await waitUntil('no report box', () => corvanta.evaluate(() => {
        const dialog = document.querySelector('dialog.forms-report');
        return dialog?.open && {
            modal: dialog.matches(':modal'),
            title: dialog.querySelector('h2').textContent,
            text: dialog.querySelector('p').textContent,
            button: dialog.querySelector('button').textContent,
            ended: Module.forms.ended,
        };
    }));
    if (!shown.modal || shown.title !== 'Corvanta' || shown.text !== report.text || shown.button !== report.button)
        fail(`the report box is ${JSON.stringify(shown)}`);
    if (shown.ended)
        fail('the program ended before its report was dismissed');

    await corvanta.press('Enter');
    const notice = await waitUntil('the program did not end after its report was dismissed',
                                   () => corvanta.evaluate(() => {
                                       const status = document.getElementById('forms-status');
                                       return Module.forms.ended && !document.querySelector('dialog.forms-report') &&
                                              !status.hidden && status.textContent;
                                   }));
    if (notice !== report.notice)
        fail(`once ended the page says '${notice}'`);
    await corvanta.waitIdle();
    const reports = corvanta.lines.filter((line) => line.includes('run-time error'));
    if (reports.length !== 1 || reports[0] !== REPORT_LINE)
        fail(`the console's report lines are: ${JSON.stringify(reports)}`);

    const events = corvanta.count('forms.event:');
    await chooseJacket(corvanta, 2);
    await corvanta.click(240, 296);
    await corvanta.waitIdle();
    if (corvanta.count('forms.event:') !== events)
        fail(`an event ran after the end: ${corvanta.lines.findLast((line) => line.includes('forms.event:'))}`);
}

test(async ({open, built, temporaryFolder}) => {
    const corvanta = await open('corvanta');
    await corvanta.expectClientSize(497, 405);

    // The framed boxes and the white title label over the bracelet.
    const before = await corvanta.waitScreen('the three framed pictures and the title do not show',
                                             (shot) => shot.isWhite(240, 22) && shot.pixel(172, 120).join() === '0,0,0');

    // Jacket by mouse: open the list with its arrow, click the second item.
    await chooseJacket(corvanta, 2);
    await corvanta.waitLines('set Image1.Picture "jacket_2.jpg"', 1);
    if (!corvanta.count('get Combo1.Text "款式二"'))
        fail('the jacket list did not give its chosen item');

    // Trousers by keyboard: in the text field, each Down chooses the next item.
    await corvanta.click(220, 75);
    await corvanta.press('ArrowDown', 'ArrowDown');
    await corvanta.waitLines('set Image2.Picture "trousers_2.jpg"', 1);
    // The trousers handler reads its text a second time for the second comparison.
    if (corvanta.count('get Combo2.Text "款式二"') < 2)
        fail('Combo2.Text was not read twice');

    // Shoes: the list opened by mouse, moved through with Down and Up from no
    // item to the second, the item chosen with Enter.
    await corvanta.click(460, 75);
    await corvanta.press('ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowUp', 'Enter');
    await corvanta.waitLines('set Image3.Picture "shoes_2.jpg"', 1);

    // The verdict on either side of the budget of 800, in the text box.
    const expectVerdict = async (verdict, sum) => {
        await corvanta.click(240, 296);
        await corvanta.waitLines(`set Text1.Text "${verdict}"`, 1);
        const shown = await corvanta.evaluate(() => document.querySelector('.forms-textbox').value);
        if (shown !== verdict)
            fail(`for ${sum} the text box shows '${shown}', not '${verdict}'`);
    };
    await expectVerdict('未超出预算！', '300 + 140 + 350');
    // Opened again, the list starts on the chosen item: Up goes to the first.
    await corvanta.click(460, 75);
    await corvanta.press('ArrowUp', 'Enter');
    await corvanta.waitLines('set Image3.Picture "shoes_1.jpg"', 1);
    await expectVerdict('透支了！', '300 + 140 + 380');

    // Each framed box now shows its style's picture instead of the category word.
    await corvanta.waitScreen('the chosen pictures do not show in their boxes',
                              (shot) => BOXES.every((box) => shot.differingPixels(before, box, 0.1) > 2000));

    // Served from a folder without the style pictures: choosing a jacket ends
    // the program with the report, in the page's language.
    const bare = path.join(temporaryFolder(), 'corvanta');
    fs.mkdirSync(bare);
    for (const file of fs.readdirSync(built('corvanta'))) {
        if (!file.endsWith('.jpg'))
            fs.copyFileSync(path.join(built('corvanta'), file), path.join(bare, file));
    }
    for (const report of REPORTS) {
        const missing = await open('corvanta', {root: path.dirname(bare), language: report.language});
        const folder = await missing.evaluate(() => document.getElementById('forms-files').innerText.trim());
        if (folder !== report.folder)
            fail(`in ${report.language} the folder button says '${folder}'`);
        await chooseJacket(missing, 1);
        await expectReport(missing, report);
    }

    // A folder the user picks takes the place of the server's: its own
    // jacket_2.jpg, a red square, shows, and jacket_1.jpg, which only the
    // server has, is not found.
    const picked = path.join(temporaryFolder(), 'outfits');
    fs.mkdirSync(picked);
    const red = new PNG({width: 16, height: 16});
    for (let i = 0; i < red.data.length; i += 4)
        red.data.set([255, 0, 0, 255], i);
    fs.writeFileSync(path.join(picked, 'jacket_2.jpg'), PNG.sync.write(red));

    const chosen = await open('corvanta');
    const input = await chosen.page.$('#forms-folder');
    await input.uploadFile(picked);
    await waitUntil('the page does not name the folder picked', () => chosen.evaluate(
        () => document.getElementById('forms-folder-name').textContent === 'Pictures from “outfits”'));
    await chooseJacket(chosen, 2);
    await chosen.waitLines('set Image1.Picture "jacket_2.jpg"', 1);
    await chosen.waitScreen('the picked jacket_2.jpg does not show in the jacket box', (shot) => {
        const [r, g, b] = shot.pixel(76, 188);
        return r > 200 && g < 40 && b < 40;
    });
    await chooseJacket(chosen, 1);
    await expectReport(chosen, REPORTS[0]);
});

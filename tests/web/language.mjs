// The language of each part of a page, as a screen reader picks its voice by
// it: the program's own texts (its window, controls, and the canvas's
// fallback content) are Simplified Chinese whatever the reader's language;
// the page's own texts (what it says while loading, the folder button, and
// the report box and notices, which take the page's lang) speak the first of the browser's languages that the runtime
// speaks, which the page's lang names, and English where it speaks none.
import {fail, test} from './harness.mjs';

const TEXTS = {
    'en': {loading: 'Loading the program…', folder: 'Use pictures from a folder…'},
    'zh-Hans': {loading: '正在载入程序…', folder: '使用文件夹中的图片…'},
};

// The browser's languages, as its Accept-Language gives them, and the page's.
const CASES = [
    {asks: 'en-US', speaks: 'en'},
    {asks: 'zh-CN', speaks: 'zh-Hans'},
    {asks: 'zh', speaks: 'zh-Hans'},
    {asks: 'zh-Hans-HK', speaks: 'zh-Hans'},
    {asks: 'fr-FR,zh-SG,en', speaks: 'zh-Hans'},
    {asks: 'zh-TW,en-GB', speaks: 'en'},
    {asks: 'de-DE', speaks: 'en'},
];

test(async ({open}) => {
    for (const {asks, speaks} of CASES) {
        const page = await open('corvanta', {language: asks});
        const seen = await page.evaluate(() => {
            const languageOf = (element) => element.closest('[lang]')?.lang ?? '';
            const program = [...document.querySelectorAll('.forms-window, [data-control], [data-control] input')];
            return {
                page: document.documentElement.lang,
                loading: document.getElementById('forms-loading-caption').textContent,
                folder: document.getElementById('forms-folder-caption').textContent,
                folderIn: languageOf(document.getElementById('forms-folder-caption')),
                program: program.map((element) => [element.dataset.control ?? element.className, languageOf(element)]),
            };
        });
        const expected = TEXTS[speaks];
        if (seen.page !== speaks)
            fail(`asked for ${asks}: the page's lang is '${seen.page}', not '${speaks}'`);
        if (seen.loading !== expected.loading || seen.folder !== expected.folder || seen.folderIn !== speaks)
            fail(`asked for ${asks}: the page says '${seen.loading}' and '${seen.folder}' (in '${seen.folderIn}'), ` +
                 `not '${expected.loading}' and '${expected.folder}' (in '${speaks}')`);
        const elsewhere = seen.program.filter(([, language]) => language !== 'zh-Hans');
        if (seen.program.length < 6 || elsewhere.length)
            fail(`asked for ${asks}: of the program's ${seen.program.length} parts, these are not in zh-Hans: ` +
                 JSON.stringify(elsewhere));
    }
});

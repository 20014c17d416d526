// The page around a program: where its output goes, and the folder of the
// user's that its files may come from instead of the page's own.
var Module = {
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
};

(() => {
    const files = document.getElementById('forms-files');
    const picker = document.getElementById('forms-folder');
    if (document.body.dataset.readsFiles !== 'true')
        return;
    // The folder button shows once the program runs, which gives it its
    // texts in the reader's language.
    document.addEventListener('formsstarted', () => { files.hidden = false; });
    picker.addEventListener('change', () => {
        // The files directly in the folder picked, by name; the program names
        // none in a folder below it.
        const folder = new Map();
        let name = '';
        for (const file of picker.files) {
            const parts = file.webkitRelativePath.split('/');
            if (parts.length === 2) {
                folder.set(parts[1], file);
                name = parts[0];
            }
        }
        Module.forms.useFolder(folder, name);
    });
    document.addEventListener('formsended', () => { files.hidden = true; });
})();

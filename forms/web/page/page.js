// The page around a program: the language it speaks, the program's module
// loaded with a sign of its progress, and what the page says instead where it
// cannot run the program; where the program's output goes; and the folder of
// the user's that its files may come from instead of the page's own.
var Module = {
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
};

(() => {
    // The reader's language: the first of the browser's languages that the
    // runtime speaks, told by language and script as the browser's own locale
    // data completes them (zh-CN, zh-SG and zh are written in Simplified
    // Chinese, zh-TW is not), else the runtime's fallback. The runtime in
    // the page takes it from the page's lang.
    const written = (tag) => {
        try {
            const locale = new Intl.Locale(tag).maximize();
            return locale.language + '-' + locale.script;
        } catch {
            return '';
        }
    };
    // Loading the locale data takes some browsers tens of milliseconds, and
    // is needed only where the script matters: a tag names a language that
    // the runtime speaks, and it or the runtime names a script.
    const scriptSubtag = /^[a-z]{4}$/i;
    const speaks = (candidate, tag) => {
        const [language, ...rest] = tag.toLowerCase().split(/[-_]/);
        if (candidate.toLowerCase().split('-')[0] !== language)
            return false;
        if (!candidate.includes('-') && !rest.some((part) => scriptSubtag.test(part)))
            return true;
        return written(candidate) === written(tag);
    };
    const spoken = Object.keys(FormsPageTexts.languages);
    const language = (navigator.languages || [navigator.language])
        .map((tag) => spoken.find((candidate) => speaks(candidate, tag)))
        .find(Boolean) || FormsPageTexts.fallback;
    document.documentElement.lang = language;
    const texts = FormsPageTexts.languages[language];

    const program = document.body.dataset.program;
    const loading = document.getElementById('forms-loading');
    const progress = document.getElementById('forms-progress');
    const status = document.getElementById('forms-status');
    const stopLoading = () => { loading.hidden = true; };
    const refuse = (text) => {
        stopLoading();
        status.textContent = text;
        status.hidden = false;
    };
    if (location.protocol === 'file:')
        return refuse(texts.openedAsFile);
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.compileStreaming !== 'function')
        return refuse(texts.noWebAssembly);

    document.getElementById('forms-loading-caption').textContent = texts.loading;
    loading.hidden = false;
    document.addEventListener('formsstarted', stopLoading);
    document.addEventListener('formsended', stopLoading);
    // A failure before the program has started; one after it is the
    // program's, which its report tells.
    const fail = (reason) => {
        if (!Module.forms?.started)
            refuse(texts.loadFailed.replace('%1', reason));
    };

    // The module is fetched here rather than by the program's script, so that
    // the page sees how much of it has come, and why it did not. The page's
    // head has already asked for it, and this takes that answer. Its arrival
    // is counted on a copy, so that the module itself goes to the compiler
    // straight from the network rather than through the page's script.
    const countArrival = async (copy, size) => {
        progress.max = size;
        progress.value = 0;
        const reader = copy.body.getReader();
        let received = 0;
        for (let chunk = await reader.read(); !chunk.done; chunk = await reader.read()) {
            received += chunk.value.byteLength;
            progress.value = Math.min(received, size);
        }
        // The program then starts and loads its pictures, for a time the
        // page cannot tell.
        progress.removeAttribute('value');
    };
    const fetchModule = async () => {
        const response = await fetch(program + '.wasm');
        if (!response.ok)
            throw new Error(`${program}.wasm: ${response.status} ${response.statusText}`.trim());
        const size = Number(response.headers.get('Content-Length'));
        // A download cut short is told by the compile, which reads the same.
        if (size && response.body)
            countArrival(response.clone(), size).catch(() => {});
        return response;
    };
    // The module compiles as it arrives, while the program's script still
    // loads; the script then only instantiates it.
    const failed = (error) => fail(error.message || String(error));
    const compiled = fetchModule().then((response) => WebAssembly.compileStreaming(response));
    compiled.catch(failed);
    Module.instantiateWasm = (imports, receive) => {
        compiled.then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)))
            .catch(failed);
        return {};
    };
    Module.onAbort = (what) => fail(String(what));

    const script = document.createElement('script');
    script.src = program + '.js';
    script.addEventListener('error', () => fail(script.getAttribute('src')));
    document.body.appendChild(script);
})();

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

(() => {
    // Once its program runs, the page keeps its files for use offline
    // (serviceworker.js), where the browser lets it: from a web server over
    // https or on this machine's own address.
    if (location.protocol === 'file:' || !window.isSecureContext || !navigator.serviceWorker)
        return;
    // A new build's worker, installed on this visit or one before, takes
    // over now that the page has loaded all it runs.
    const takeOver = (worker) => {
        if (!worker)
            return;
        if (worker.state === 'installed')
            worker.postMessage('activate');
        else
            worker.addEventListener('statechange', () => takeOver(worker), {once: true});
    };
    document.addEventListener('formsstarted', async () => {
        try {
            const registration = await navigator.serviceWorker.register('serviceworker.js');
            takeOver(registration.waiting || registration.installing);
            registration.addEventListener('updatefound', () => takeOver(registration.installing));
        } catch (error) {
            console.warn(`This page will not work offline: ${error.message}`);
        }
    }, {once: true});
})();

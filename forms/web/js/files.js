// The files a program reads, and the folder of the user's they may come from.
Object.assign(LibraryManager.library.$Forms, {
    // The files of the folder the user picked, by name, once the page has
    // one; null while the page's own folder on its server stands for it.
    folder: null,
    // What the page says on either side of the name of the folder picked.
    folderNamed: ['', ''],

    // The program's files come from a folder of the user's from now on, and
    // the page says which.
    useFolder: function(folder, name) {
        Forms.folder = folder;
        const shown = document.getElementById('forms-folder-name');
        if (shown)
            shown.textContent = name ? Forms.folderNamed[0] + name + Forms.folderNamed[1] : '';
    },
});

mergeInto(LibraryManager.library, {
    // The folder button's texts in the reader's language.
    forms_web_setFolderTexts__deps: ['$Forms'],
    forms_web_setFolderTexts: function(button, beforeName, afterName) {
        Forms.folderNamed = [UTF8ToString(beforeName), UTF8ToString(afterName)];
        const caption = document.getElementById('forms-folder-caption');
        if (caption)
            caption.textContent = UTF8ToString(button);
    },

    // Reads a file the program names: from the folder the user picked, else
    // from the page's own folder on its server. Returns 0 and the bytes, or
    // 1 when there is no such file, 2 when it could not be read (the reason
    // then in place of the bytes), 3 when it is larger than maxSize.
    forms_web_readFile__deps: ['$Forms', 'malloc'],
    forms_web_readFile: function(path, maxSize, data, size) {
        return Asyncify.handleAsync(async () => {
            const name = UTF8ToString(path);
            const give = (status, bytes) => {
                const pointer = _malloc(Math.max(1, bytes.length));
                HEAPU8.set(bytes, pointer);
                HEAP32[data >> 2] = pointer;
                HEAP32[size >> 2] = bytes.length;
                return status;
            };
            const reason = (text) => give(2, new TextEncoder().encode(text));
            try {
                let blob;
                if (Forms.folder) {
                    blob = Forms.folder.get(name);
                    if (!blob)
                        return give(1, new Uint8Array());
                } else {
                    const response = await fetch(name.split('/').map(encodeURIComponent).join('/'),
                                                 {cache: 'no-cache'});
                    if (response.status === 404 || response.status === 410)
                        return give(1, new Uint8Array());
                    if (!response.ok)
                        return reason(response.status + ' ' + response.statusText);
                    blob = await response.blob();
                }
                if (blob.size > maxSize)
                    return give(3, new Uint8Array());
                return give(0, new Uint8Array(await blob.arrayBuffer()));
            } catch (error) {
                return reason(error.message || String(error));
            }
        });
    },
});

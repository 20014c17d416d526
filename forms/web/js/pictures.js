// Pictures decoded by the browser's own decoders, by handle; handle 0 is no
// picture.
Object.assign(LibraryManager.library.$Forms, {
    pictures: [null],
    decoding: [],
});

mergeInto(LibraryManager.library, {
    // Starts decoding picture bytes with the browser's own decoders, no
    // larger than the given size; the picture's handle is valid at once, and
    // draws nothing until forms_web_finishDecodes has returned.
    forms_web_startDecode__deps: ['$Forms'],
    forms_web_startDecode: function(bytes, size, type, width, height, decodeWidth, decodeHeight) {
        const blob = new Blob([HEAPU8.slice(bytes, bytes + size)], {type: UTF8ToString(type)});
        const options = decodeWidth < width ? {resizeWidth: decodeWidth, resizeHeight: decodeHeight,
                                               resizeQuality: 'high'} : {};
        const image = {bitmap: null, width, height};
        image.decoded = createImageBitmap(blob, options).then((bitmap) => {
            image.bitmap = bitmap;
            return true;
        }, () => false);
        Forms.pictures.push(image);
        Forms.decoding.push(Forms.pictures.length - 1);
        return Forms.pictures.length - 1;
    },

    // Waits for every decode started; the handle of the first whose data the
    // decoder found damaged, or 0.
    forms_web_finishDecodes__deps: ['$Forms'],
    forms_web_finishDecodes: function() {
        return Asyncify.handleAsync(async () => {
            const handles = Forms.decoding.splice(0);
            const results = await Promise.all(handles.map((handle) => Forms.pictures[handle].decoded));
            const failed = results.indexOf(false);
            return failed < 0 ? 0 : handles[failed];
        });
    },

    forms_web_releasePicture__deps: ['$Forms'],
    forms_web_releasePicture: function(picture) {
        const image = Forms.pictures[picture];
        if (image && image.bitmap)
            image.bitmap.close();
        Forms.pictures[picture] = null;
    },
});

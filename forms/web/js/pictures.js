// Pictures decoded by the browser's own decoders, by handle; handle 0 is no
// picture.
Object.assign(LibraryManager.library.$Forms, {
    pictures: [null],
});

mergeInto(LibraryManager.library, {
    // Starts decoding picture bytes with the browser's own decoders, no
    // larger than the given size; the picture's handle is valid at once, and
    // draws nothing until forms_web_finishDecode has returned for it.
    forms_web_startDecode__deps: ['$Forms'],
    forms_web_startDecode: function(bytes, size, type, width, height, decodeWidth, decodeHeight) {
        const blob = new Blob([HEAPU8.subarray(bytes, bytes + size)], {type: UTF8ToString(type)});
        // The stored values as they stand, whatever gamma or colour profile
        // the file notes, as the desktop platforms' decoders show them.
        const options = {colorSpaceConversion: 'none'};
        if (decodeWidth < width)
            Object.assign(options, {resizeWidth: decodeWidth, resizeHeight: decodeHeight, resizeQuality: 'high'});
        const image = {bitmap: null, width, height, whole: null};
        image.decoded = createImageBitmap(blob, options).then((bitmap) => {
            image.bitmap = bitmap;
            image.whole = true;
            return true;
        }, () => {
            image.whole = false;
            return false;
        });
        Forms.pictures.push(image);
        return Forms.pictures.length - 1;
    },

    // Waits for a decode started; 1 when it decoded, 0 when the decoder found
    // the data damaged. One that has ended answers at once, so that a window's
    // pictures, decoding side by side, give way to the browser about once; a
    // call that resumes after giving way must still go through handleAsync.
    forms_web_finishDecode__deps: ['$Forms'],
    forms_web_finishDecode: function(picture) {
        const image = Forms.pictures[picture];
        if (image.whole !== null && Asyncify.state === Asyncify.State.Normal)
            return image.whole ? 1 : 0;
        return Asyncify.handleAsync(async () => (await image.decoded) ? 1 : 0);
    },

    forms_web_releasePicture__deps: ['$Forms'],
    forms_web_releasePicture: function(picture) {
        const image = Forms.pictures[picture];
        if (image && image.bitmap)
            image.bitmap.close();
        Forms.pictures[picture] = null;
    },
});

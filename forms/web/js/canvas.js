// Painting on the window's canvas: the region being painted, fills,
// pictures, text and frames, and the size of a line of text.
mergeInto(LibraryManager.library, {
    forms_web_beginPaint__deps: ['$Forms'],
    forms_web_beginPaint: function(x, y, width, height) {
        const context = Forms.context;
        context.save();
        context.beginPath();
        context.rect(x, y, width, height);
        context.clip();
    },

    forms_web_endPaint__deps: ['$Forms'],
    forms_web_endPaint: function() {
        Forms.context.restore();
    },

    forms_web_fill__deps: ['$Forms'],
    forms_web_fill: function(x, y, width, height, color) {
        Forms.context.fillStyle = color < 0 ? 'ButtonFace' : '#' + color.toString(16).padStart(6, '0');
        Forms.context.fillRect(x, y, width, height);
    },

    forms_web_drawPicture__deps: ['$Forms'],
    forms_web_drawPicture: function(picture, sx, sy, sw, sh, x, y, width, height) {
        const image = Forms.pictures[picture];
        if (!image || !image.bitmap || sw <= 0 || sh <= 0)
            return;
        // The decode may be smaller than the picture: source coordinates are
        // in the picture's own pixels.
        const scaleX = image.bitmap.width / image.width;
        const scaleY = image.bitmap.height / image.height;
        Forms.context.imageSmoothingQuality = 'high';
        Forms.context.drawImage(image.bitmap, sx * scaleX, sy * scaleY, sw * scaleX, sh * scaleY, x, y, width, height);
    },

    forms_web_drawText__deps: ['$Forms'],
    forms_web_drawText: function(x, y, width, height, text, font) {
        const context = Forms.context;
        context.save();
        context.beginPath();
        context.rect(x, y, width, height);
        context.clip();
        context.font = UTF8ToString(font);
        context.fillStyle = 'WindowText';
        context.textBaseline = 'top';
        context.fillText(UTF8ToString(text), x, y);
        context.restore();
    },

    forms_web_drawFrame__deps: ['$Forms'],
    forms_web_drawFrame: function(x, y, width, height) {
        Forms.context.strokeStyle = '#000';
        Forms.context.lineWidth = 1;
        Forms.context.strokeRect(x + 0.5, y + 0.5, width - 1, height - 1);
    },

    // The size of a line of text, whole pixels up.
    forms_web_textWidth__deps: ['$Forms'],
    forms_web_textWidth: function(text, font) {
        Forms.context.font = UTF8ToString(font);
        return Math.ceil(Forms.context.measureText(UTF8ToString(text)).width);
    },

    forms_web_textHeight__deps: ['$Forms'],
    forms_web_textHeight: function(font) {
        Forms.context.font = UTF8ToString(font);
        const metrics = Forms.context.measureText('Mg');
        return Math.ceil(metrics.fontBoundingBoxAscent + metrics.fontBoundingBoxDescent);
    },
});

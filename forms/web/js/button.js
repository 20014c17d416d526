// Buttons, with a caption or with a picture and a picture for while they are
// held.
Object.assign(LibraryManager.library.$Forms, {
    // Draws a picture at its natural size in the middle of a picture
    // button's face, once it is decoded.
    paintFace: function(canvas, picture, width, height) {
        const image = Forms.pictures[picture];
        const scale = window.devicePixelRatio || 1;
        canvas.width = Math.round(width * scale);
        canvas.height = Math.round(height * scale);
        canvas.style.width = width + 'px';
        canvas.style.height = height + 'px';
        if (!image)
            return;
        image.decoded.then((decoded) => {
            if (!decoded || !image.bitmap)
                return;
            const context = canvas.getContext('2d');
            context.scale(scale, scale);
            context.drawImage(image.bitmap, Math.floor((width - image.width) / 2),
                              Math.floor((height - image.height) / 2), image.width, image.height);
        });
    },

    // A button's hint, shown once the mouse rests on it, below the pointer,
    // until it leaves or presses. Not the title attribute, which screen
    // readers would read again after the name that the hint already gives.
    addHint: function(button, text) {
        let timeout = 0;
        let hint = null;
        const hide = () => {
            clearTimeout(timeout);
            if (hint)
                hint.remove();
            hint = null;
        };
        button.addEventListener('mousemove', (event) => {
            if (hint)
                return;
            clearTimeout(timeout);
            timeout = setTimeout(() => {
                hint = document.createElement('div');
                hint.className = 'forms-hint';
                hint.lang = 'zh-Hans';
                hint.setAttribute('aria-hidden', 'true');
                hint.textContent = text;
                hint.style.left = event.clientX + 'px';
                hint.style.top = (event.clientY + 20) + 'px';
                document.body.appendChild(hint);
                timeout = setTimeout(hide, 5000);
            }, Forms.hintDelay);
        });
        button.addEventListener('mouseleave', hide);
        button.addEventListener('mousedown', hide);
    },
    hintDelay: 500,
});

mergeInto(LibraryManager.library, {
    forms_web_addButton__deps: ['$Forms'],
    forms_web_addButton: function(index, x, y, width, height, depth, caption, name, toolTip, description, font,
                                  picture, downPicture) {
        const button = document.createElement('button');
        button.type = 'button';
        button.className = 'forms-button';
        const text = UTF8ToString(caption);
        if (text) {
            button.textContent = text;
            button.style.font = UTF8ToString(font);
        } else {
            // A picture button: its picture, and its down picture while held.
            const addFace = (shown, which) => {
                const face = document.createElement('canvas');
                face.className = 'forms-face-' + which;
                face.setAttribute('aria-hidden', 'true');
                Forms.paintFace(face, shown, width - 4, height - 4);
                button.appendChild(face);
            };
            addFace(picture, 'up');
            addFace(downPicture || picture, 'down');
        }
        button.setAttribute('aria-label', UTF8ToString(name));
        if (UTF8ToString(toolTip))
            Forms.addHint(button, UTF8ToString(toolTip));
        if (UTF8ToString(description))
            button.setAttribute('aria-description', UTF8ToString(description));
        button.addEventListener('click', () => Forms.post('forms_web_click', [index]));
        Forms.addElement(index, button, x, y, width, height, depth);
    },
});

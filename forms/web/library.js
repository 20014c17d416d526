// The page's side of the web backend: the window's elements, the canvas the
// surface paints on, decoded pictures, files, and the queue through which
// every event enters the program one at a time.
mergeInto(LibraryManager.library, {
    // The page reaches the runtime's side through Module.forms: the folder the
    // user picked, and whether the program has ended.
    $Forms__postset: 'Module["forms"] = Forms;',
    $Forms: {
        client: null,
        canvas: null,
        context: null,
        fallback: null,
        elements: [],
        timers: [],
        pictures: [null],
        queue: [],
        busy: false,
        idleSince: 0,
        started: false,
        ended: false,
        folder: null,

        // An event for the program: the handlers run one at a time, in the order
        // their events came, as on the desktop, where a handler that is still
        // running (and yielding to let its frames show) holds the rest back.
        // A timer that is already waiting is not queued twice.
        post: function(entry, args, key) {
            if (Forms.ended)
                return;
            if (key !== undefined && Forms.queue.some(event => event.key === key))
                return;
            Forms.queue.push({entry, args, key});
            Forms.pump();
        },

        pump: async function() {
            if (Forms.busy || !Forms.started)
                return;
            Forms.busy = true;
            try {
                while (Forms.queue.length && !Forms.ended) {
                    const event = Forms.queue.shift();
                    await ccall(event.entry, null, event.args.map(() => 'number'), event.args, {async: true});
                }
            } finally {
                Forms.busy = false;
                // When the page last had nothing left to run, for whoever
                // waits on it: a test, a benchmark.
                Forms.idleSince = performance.now();
            }
        },

        place: function(element, x, y, width, height) {
            element.style.left = x + 'px';
            element.style.top = y + 'px';
            element.style.width = width + 'px';
            element.style.height = height + 'px';
        },

        // A windowed control: over the canvas, and over the controls stored
        // after it, as the stored order is front to back.
        addElement: function(index, element, x, y, width, height, depth) {
            Forms.place(element, x, y, width, height);
            element.style.zIndex = String(depth);
            element.dataset.control = String(index);
            Forms.elements[index] = element;
            Forms.client.appendChild(element);
        },

        pointOf: function(event) {
            const box = Forms.canvas.getBoundingClientRect();
            return [Math.floor(event.clientX - box.left), Math.floor(event.clientY - box.top)];
        },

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

        // What a drop-down list does: its items in a list box that the
        // arrow opens; Down and Up choose the next or previous item while it
        // is closed and move through it while it is open; Enter or a click
        // chooses; the wheel chooses only while the list has the focus. Each
        // choice by the user raises its Click; typing raises none.
        makeList: function(index, box, input, arrow, list) {
            const options = Array.from(list.children);
            let active = -1;
            const isOpen = () => !list.hidden;
            const current = () => options.findIndex(option => option.textContent === input.value);
            const setActive = (position) => {
                options.forEach((option, i) => option.setAttribute('aria-selected', String(i === position)));
                active = position;
                if (position >= 0) {
                    input.setAttribute('aria-activedescendant', options[position].id);
                    options[position].scrollIntoView({block: 'nearest'});
                } else {
                    input.removeAttribute('aria-activedescendant');
                }
            };
            const open = () => {
                list.hidden = false;
                input.setAttribute('aria-expanded', 'true');
                setActive(current());
            };
            const close = () => {
                list.hidden = true;
                input.setAttribute('aria-expanded', 'false');
                setActive(-1);
            };
            const choose = (position) => {
                input.value = options[position].textContent;
                Forms.post('forms_web_click', [index]);
            };
            const step = (by) => {
                const from = current();
                const to = from < 0 ? (by > 0 ? 0 : options.length - 1) : from + by;
                if (to >= 0 && to < options.length && to !== from)
                    choose(to);
            };
            arrow.addEventListener('mousedown', (event) => event.preventDefault());
            arrow.addEventListener('click', () => {
                input.focus();
                isOpen() ? close() : open();
            });
            list.addEventListener('mousedown', (event) => event.preventDefault());
            list.addEventListener('click', (event) => {
                const position = options.indexOf(event.target.closest('[role=option]'));
                if (position < 0)
                    return;
                close();
                choose(position);
            });
            input.addEventListener('blur', close);
            input.addEventListener('keydown', (event) => {
                const down = event.key === 'ArrowDown';
                const up = event.key === 'ArrowUp';
                if ((down || up) && event.altKey) {
                    isOpen() ? close() : open();
                } else if ((down || up) && isOpen()) {
                    const first = active < 0 ? 0 : active + (down ? 1 : -1);
                    setActive(Math.max(0, Math.min(options.length - 1, first)));
                } else if (down || up) {
                    step(down ? 1 : -1);
                } else if (event.key === 'Enter' && isOpen()) {
                    const position = active;
                    close();
                    if (position >= 0)
                        choose(position);
                } else if (event.key === 'Escape' && isOpen()) {
                    close();
                } else {
                    return;
                }
                event.preventDefault();
            });
            box.addEventListener('wheel', (event) => {
                if (document.activeElement !== input || event.deltaY === 0)
                    return;
                event.preventDefault();
                step(event.deltaY > 0 ? 1 : -1);
            }, {passive: false});
        },

        // Ends the program: no more events run, and the page says so.
        end: function(notice) {
            Forms.ended = true;
            Forms.queue.length = 0;
            Forms.timers.forEach(clearInterval);
            Forms.timers = [];
            if (Forms.client) {
                Forms.client.inert = true;
                Forms.client.closest('.forms-window').classList.add('forms-ended');
            }
            const status = document.getElementById('forms-status');
            if (status) {
                status.textContent = notice;
                status.hidden = false;
            }
            document.dispatchEvent(new CustomEvent('formsended'));
        },
    },

    forms_web_createWindow__deps: ['$Forms'],
    forms_web_createWindow: function(caption, width, height, clickableFromKeyboard) {
        const title = UTF8ToString(caption);
        document.title = title;
        const frame = document.createElement('section');
        frame.className = 'forms-window';
        frame.setAttribute('aria-label', title);
        frame.hidden = true;
        const bar = document.createElement('div');
        bar.className = 'forms-titlebar';
        bar.textContent = title;
        bar.setAttribute('aria-hidden', 'true');
        const client = document.createElement('div');
        client.className = 'forms-client';
        client.style.width = width + 'px';
        client.style.height = height + 'px';
        const canvas = document.createElement('canvas');
        const scale = window.devicePixelRatio || 1;
        canvas.width = Math.round(width * scale);
        canvas.height = Math.round(height * scale);
        canvas.style.width = width + 'px';
        canvas.style.height = height + 'px';
        const fallback = document.createElement('div');
        canvas.appendChild(fallback);
        client.appendChild(canvas);
        frame.append(bar, client);
        (document.getElementById('forms-program') || document.body).appendChild(frame);

        Forms.client = client;
        Forms.canvas = canvas;
        Forms.fallback = fallback;
        Forms.context = canvas.getContext('2d');
        Forms.context.scale(scale, scale);

        // The left button, pressed on the window itself and released anywhere,
        // as the window keeps the mouse while it is held. The mouse events,
        // not the pointer events, count the presses of a double-click: the
        // second press is one of its own.
        let held = false;
        canvas.addEventListener('mousedown', (event) => {
            if (event.button !== 0)
                return;
            // The focus stays where it is, as on the desktop, unless the
            // window is what takes it.
            if (canvas.tabIndex !== 0)
                event.preventDefault();
            held = true;
            const point = Forms.pointOf(event);
            Forms.post('forms_web_press', [point[0], point[1], event.detail > 1 && event.detail % 2 === 0 ? 1 : 0]);
        });
        window.addEventListener('mouseup', (event) => {
            if (event.button !== 0 || !held)
                return;
            held = false;
            const point = Forms.pointOf(event);
            Forms.post('forms_web_release', [point[0], point[1]]);
        });
        window.addEventListener('blur', () => {
            if (!held)
                return;
            held = false;
            Forms.post('forms_web_cancelPress', []);
        });
        if (clickableFromKeyboard) {
            canvas.tabIndex = 0;
            canvas.setAttribute('aria-label', title);
            const space = (down) => (event) => {
                if (event.key !== ' ')
                    return;
                event.preventDefault();
                Forms.post('forms_web_space', [down, event.repeat ? 1 : 0]);
            };
            canvas.addEventListener('keydown', space(1));
            canvas.addEventListener('keyup', space(0));
        }
    },

    forms_web_showWindow__deps: ['$Forms'],
    forms_web_showWindow: function() {
        Forms.client.closest('.forms-window').hidden = false;
    },

    forms_web_outerHeight__deps: ['$Forms'],
    forms_web_outerHeight: function() {
        return Forms.client.closest('.forms-window').getBoundingClientRect().height;
    },

    forms_web_started__deps: ['$Forms'],
    forms_web_started: function() {
        Forms.started = true;
        // The first control in the focus order has it, or the window itself
        // where no control takes it; a list takes it in its text field.
        const control = Forms.client.querySelector('[data-focus-first]');
        const first = control ? (control.matches('input, button') ? control : control.querySelector('input'))
                              : (Forms.canvas.tabIndex === 0 ? Forms.canvas : null);
        if (first)
            first.focus();
        document.dispatchEvent(new CustomEvent('formsstarted'));
        Forms.pump();
    },

    forms_web_end__deps: ['$Forms'],
    forms_web_end: function(notice) {
        Forms.end(UTF8ToString(notice));
    },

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
            button.title = UTF8ToString(toolTip);
        if (UTF8ToString(description))
            button.setAttribute('aria-description', UTF8ToString(description));
        button.addEventListener('click', () => Forms.post('forms_web_click', [index]));
        Forms.addElement(index, button, x, y, width, height, depth);
    },

    forms_web_addList__deps: ['$Forms'],
    forms_web_addList: function(index, x, y, width, height, depth, text, name, items, font) {
        const box = document.createElement('div');
        box.className = 'forms-list';
        box.style.font = UTF8ToString(font);
        const input = document.createElement('input');
        input.type = 'text';
        input.value = UTF8ToString(text);
        input.setAttribute('role', 'combobox');
        input.setAttribute('aria-autocomplete', 'none');
        input.setAttribute('aria-expanded', 'false');
        input.setAttribute('aria-label', UTF8ToString(name));
        input.autocomplete = 'off';
        input.spellcheck = false;
        const list = document.createElement('ul');
        list.id = 'forms-list-' + index;
        list.setAttribute('role', 'listbox');
        list.setAttribute('aria-label', UTF8ToString(name));
        list.hidden = true;
        input.setAttribute('aria-controls', list.id);
        UTF8ToString(items).split('\n').filter(item => item.length).forEach((item, i) => {
            const option = document.createElement('li');
            option.id = list.id + '-' + i;
            option.setAttribute('role', 'option');
            option.setAttribute('aria-selected', 'false');
            option.textContent = item;
            list.appendChild(option);
        });
        const arrow = document.createElement('button');
        arrow.type = 'button';
        arrow.className = 'forms-list-arrow';
        arrow.tabIndex = -1;
        arrow.setAttribute('aria-label', UTF8ToString(name));
        arrow.setAttribute('aria-controls', list.id);
        box.append(input, arrow, list);
        Forms.makeList(index, box, input, arrow, list);
        Forms.addElement(index, box, x, y, width, height, depth);
    },

    forms_web_addTextBox__deps: ['$Forms'],
    forms_web_addTextBox: function(index, x, y, width, height, depth, text, name, font) {
        const input = document.createElement('input');
        input.type = 'text';
        input.className = 'forms-textbox';
        input.value = UTF8ToString(text);
        input.style.font = UTF8ToString(font);
        input.setAttribute('aria-label', UTF8ToString(name));
        input.autocomplete = 'off';
        input.spellcheck = false;
        Forms.addElement(index, input, x, y, width, height, depth);
    },

    // The windowed controls take the focus in this order, the first on opening.
    forms_web_setFocusOrder__deps: ['$Forms'],
    forms_web_setFocusOrder: function(indices, count) {
        for (let i = 0; i < count; ++i) {
            const element = Forms.elements[HEAP32[(indices >> 2) + i]];
            if (i === 0)
                element.dataset.focusFirst = '';
            Forms.client.appendChild(element);
        }
    },

    // The element that holds what the user types; null-terminated UTF-8 that
    // the caller frees.
    forms_web_text__deps: ['$Forms', 'malloc'],
    forms_web_text: function(index) {
        const element = Forms.elements[index];
        const input = element.tagName === 'INPUT' ? element : element.querySelector('input');
        const text = input ? input.value : '';
        const size = lengthBytesUTF8(text) + 1;
        const pointer = _malloc(size);
        stringToUTF8(text, pointer, size);
        return pointer;
    },

    forms_web_setText__deps: ['$Forms'],
    forms_web_setText: function(index, text) {
        const element = Forms.elements[index];
        const input = element.tagName === 'INPUT' ? element : element.querySelector('input');
        if (input)
            input.value = UTF8ToString(text);
    },

    forms_web_addTimer__deps: ['$Forms'],
    forms_web_addTimer: function(index, interval) {
        Forms.timers.push(setInterval(() => Forms.post('forms_web_timer', [index], 'timer' + index), interval));
    },

    // What screen readers are told of the pictures and labels that only the
    // canvas shows, in the order they lie front to back; the window tells
    // which of them can be seen.
    forms_web_describe__deps: ['$Forms'],
    forms_web_describe: function(index, role, name) {
        const item = document.createElement(role === 1 ? 'p' : 'div');
        if (role !== 1) {
            item.setAttribute('role', 'img');
            item.setAttribute('aria-label', UTF8ToString(name));
        } else {
            item.textContent = UTF8ToString(name);
        }
        item.dataset.control = String(index);
        Forms.elements[index] = item;
        Forms.fallback.appendChild(item);
    },

    forms_web_setInSight__deps: ['$Forms'],
    forms_web_setInSight: function(index, inSight) {
        Forms.elements[index].hidden = !inSight;
    },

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

    // Starts decoding picture bytes with the browser's own decoders, no
    // larger than the given size; the picture's handle is valid at once, and
    // draws nothing until forms_web_finishDecode has returned for it.
    forms_web_startDecode__deps: ['$Forms'],
    forms_web_startDecode: function(bytes, size, type, width, height, decodeWidth, decodeHeight) {
        const blob = new Blob([HEAPU8.slice(bytes, bytes + size)], {type: UTF8ToString(type)});
        const options = decodeWidth < width ? {resizeWidth: decodeWidth, resizeHeight: decodeHeight,
                                               resizeQuality: 'high'} : {};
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

    // Lets the next frame show: the browser paints only between tasks, so a
    // handler that runs long gives way once a frame. It goes on once that
    // frame is made, not inside the frame's own callback, where its work would
    // hold the frame back until the next one.
    forms_web_yieldFrame: function() {
        return Asyncify.handleAsync(() => new Promise((resolve) => {
            const channel = new MessageChannel();
            channel.port1.onmessage = () => resolve();
            // A hidden page gets no frames; the handler then goes on anyway.
            const timeout = setTimeout(resolve, 100);
            requestAnimationFrame(() => {
                clearTimeout(timeout);
                channel.port2.postMessage(null);
            });
        }));
    },

    // The report box: modal, titled with the program's name; returns once
    // the user dismissed it.
    forms_web_showReport__deps: ['$Forms'],
    forms_web_showReport: function(title, text, button) {
        return Asyncify.handleAsync(() => new Promise((resolve) => {
            const dialog = document.createElement('dialog');
            dialog.className = 'forms-report';
            const heading = document.createElement('h2');
            heading.id = 'forms-report-title';
            heading.textContent = UTF8ToString(title);
            const message = document.createElement('p');
            message.id = 'forms-report-text';
            message.textContent = UTF8ToString(text);
            const form = document.createElement('form');
            form.method = 'dialog';
            const ok = document.createElement('button');
            ok.textContent = UTF8ToString(button);
            ok.autofocus = true;
            form.appendChild(ok);
            dialog.setAttribute('role', 'alertdialog');
            dialog.setAttribute('aria-labelledby', heading.id);
            dialog.setAttribute('aria-describedby', message.id);
            dialog.append(heading, message, form);
            dialog.addEventListener('close', () => {
                dialog.remove();
                resolve();
            });
            document.body.appendChild(dialog);
            dialog.showModal();
            ok.focus();
        }));
    },

    forms_web_log: function(line) {
        console.log(UTF8ToString(line));
    },

    // The trace categories the page's address switches on: ?trace=forms.*
    forms_web_traceRules: function() {
        const wanted = new URLSearchParams(location.search).getAll('trace').join(',');
        const rules = wanted.split(/[,;]/).map(rule => rule.trim()).filter(rule => rule.length)
                          .map(rule => rule.includes('=') ? rule : rule + '=true').join(';');
        const size = lengthBytesUTF8(rules) + 1;
        const pointer = _malloc(size);
        stringToUTF8(rules, pointer, size);
        return pointer;
    },
    forms_web_traceRules__deps: ['malloc'],

    forms_web_language: function() {
        const language = navigator.language || 'en';
        const size = lengthBytesUTF8(language) + 1;
        const pointer = _malloc(size);
        stringToUTF8(language, pointer, size);
        return pointer;
    },
    forms_web_language__deps: ['malloc'],
});

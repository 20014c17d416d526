// The window: its frame, the canvas the surface paints on with the fallback
// that describes the canvas to screen readers, the mouse on it, and the
// windowed controls laid over it in their focus order.
Object.assign(LibraryManager.library.$Forms, {
    client: null,
    canvas: null,
    context: null,
    fallback: null,
    announcer: null,
    elements: [],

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

    // The point of the client area under the pointer, where the page may
    // draw the window smaller than its size.
    pointOf: function(event) {
        const box = Forms.canvas.getBoundingClientRect();
        const scale = box.width / Forms.canvas.offsetWidth;
        return [Math.floor((event.clientX - box.left) / scale), Math.floor((event.clientY - box.top) / scale)];
    },
});

mergeInto(LibraryManager.library, {
    forms_web_createWindow__deps: ['$Forms'],
    forms_web_createWindow: function(caption, width, height, clickableFromKeyboard, language) {
        const title = UTF8ToString(caption);
        document.title = title;
        const frame = document.createElement('section');
        frame.className = 'forms-window';
        // The program's own texts, which screen readers read in its language.
        frame.lang = UTF8ToString(language);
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
        // Where the texts that handlers write are read out from.
        const announcer = document.createElement('p');
        announcer.className = 'forms-announcer';
        announcer.setAttribute('role', 'status');
        announcer.setAttribute('aria-live', 'polite');
        frame.append(bar, client, announcer);
        (document.getElementById('forms-program') || document.body).appendChild(frame);

        Forms.client = client;
        Forms.canvas = canvas;
        Forms.fallback = fallback;
        Forms.announcer = announcer;
        Forms.context = canvas.getContext('2d');
        Forms.context.scale(scale, scale);

        // The left button, pressed on the window itself and released anywhere,
        // as the window keeps the mouse while it is held. The core counts the
        // presses of a double-click from their times and places.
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
            Forms.post('forms_web_press', [point[0], point[1], event.timeStamp]);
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
});

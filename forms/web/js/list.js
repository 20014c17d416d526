// Drop-down lists: an editable combobox with a list box below it.
Object.assign(LibraryManager.library.$Forms, {
    // What a drop-down list shows: its items in a list box that the arrow
    // opens, through which Down and Up move while it is open; Enter or a
    // click chooses. A choice, Down and Up on the closed list and the wheel
    // go to the core's list, which decides what they choose; typing goes
    // nowhere.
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
        const choose = (position) => Forms.post('forms_web_choose', [index, position]);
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
            // With Ctrl the keys are the text field's own, as on the desktop.
            const down = !event.ctrlKey && (event.key === 'ArrowDown' || (event.key === 'PageDown' && !isOpen()));
            const up = !event.ctrlKey && (event.key === 'ArrowUp' || (event.key === 'PageUp' && !isOpen()));
            if ((down || up) && event.altKey) {
                isOpen() ? close() : open();
            } else if ((down || up) && isOpen()) {
                const first = active < 0 ? 0 : active + (down ? 1 : -1);
                setActive(Math.max(0, Math.min(options.length - 1, first)));
            } else if (down || up) {
                Forms.post('forms_web_step', [index, down ? 1 : -1]);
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
        // Each turn of the wheel counts as a notch; the page scrolls as ever
        // unless the list has the focus.
        box.addEventListener('wheel', (event) => {
            if (event.deltaY === 0)
                return;
            const focused = document.activeElement === input;
            if (focused)
                event.preventDefault();
            Forms.post('forms_web_wheel', [index, event.deltaY > 0 ? 120 : -120, focused ? 1 : 0]);
        }, {passive: false});
    },
});

mergeInto(LibraryManager.library, {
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
        // The mouse's way to open the list; the text field is the one stop
        // for the keyboard and for screen readers, which open it with Alt+Down.
        arrow.tabIndex = -1;
        arrow.setAttribute('aria-hidden', 'true');
        box.append(input, arrow, list);
        Forms.makeList(index, box, input, arrow, list);
        Forms.addElement(index, box, x, y, width, height, depth);
    },
});

// Text boxes, and the text that the user types in them and in the lists'
// text fields.
mergeInto(LibraryManager.library, {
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

    // What a handler wrote, read out politely where the focus is: emptied
    // first and filled a frame later, so that the same text written again is
    // read again.
    forms_web_announce__deps: ['$Forms'],
    forms_web_announce: function(text) {
        const region = Forms.announcer;
        if (!region)
            return;
        const said = UTF8ToString(text);
        region.textContent = '';
        requestAnimationFrame(() => { region.textContent = said; });
    },

    forms_web_setText__deps: ['$Forms'],
    forms_web_setText: function(index, text) {
        const element = Forms.elements[index];
        const input = element.tagName === 'INPUT' ? element : element.querySelector('input');
        if (input)
            input.value = UTF8ToString(text);
    },
});

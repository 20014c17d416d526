// What the page's address and the browser set: the trace, the language, and
// where the trace goes.
mergeInto(LibraryManager.library, {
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

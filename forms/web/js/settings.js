// What the page's address and the browser set: the trace, the language, and
// where the trace goes.
mergeInto(LibraryManager.library, {
    forms_web_log: function(line) {
        console.log(UTF8ToString(line));
    },

    // The values of the page address's trace parameters (?trace=forms.*), one
    // a line; the runtime reads the rules in them.
    forms_web_traceQuery: function() {
        const values = new URLSearchParams(location.search).getAll('trace').join('\n');
        const size = lengthBytesUTF8(values) + 1;
        const pointer = _malloc(size);
        stringToUTF8(values, pointer, size);
        return pointer;
    },
    forms_web_traceQuery__deps: ['malloc'],

    // The language the page speaks, which it chose from the browser's.
    forms_web_language: function() {
        const language = document.documentElement.lang || navigator.language || 'en';
        const size = lengthBytesUTF8(language) + 1;
        const pointer = _malloc(size);
        stringToUTF8(language, pointer, size);
        return pointer;
    },
    forms_web_language__deps: ['malloc'],
});

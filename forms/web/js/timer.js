// Timers: each interval queues its control's Timer event.
Object.assign(LibraryManager.library.$Forms, {
    timers: [],
});

mergeInto(LibraryManager.library, {
    forms_web_addTimer__deps: ['$Forms'],
    forms_web_addTimer: function(index, interval) {
        Forms.timers.push(setInterval(() => Forms.post('forms_web_timer', [index], 'timer' + index), interval));
    },
});

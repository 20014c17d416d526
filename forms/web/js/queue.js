// The queue through which every event enters the program one at a time, and
// the program's start and end. Forms, the state that the page's side shares,
// is defined here and given its other members by the other parts of the
// library, which the link takes after this one.
mergeInto(LibraryManager.library, {
    // The page reaches the runtime's side through Module.forms: the folder the
    // user picked, and whether the program has ended.
    $Forms__postset: 'Module["forms"] = Forms;',
    $Forms: {
        queue: [],
        busy: false,
        idleSince: 0,
        started: false,
        ended: false,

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

        // Ends the program: no more events run, and the page says so.
        end: function(notice) {
            Forms.ended = true;
            Forms.queue.length = 0;
            Forms.timers.forEach(clearInterval);
            Forms.timers = [];
            if (Forms.client) {
                const frame = Forms.client.closest('.forms-window');
                frame.inert = true;
                frame.classList.add('forms-ended');
            }
            // The focus, which the window no longer takes, goes to what
            // says that the program has ended.
            const status = document.getElementById('forms-status');
            if (status) {
                status.textContent = notice;
                status.hidden = false;
                status.tabIndex = -1;
                status.focus();
            }
            document.dispatchEvent(new CustomEvent('formsended'));
        },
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
});

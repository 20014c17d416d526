// The report box of a run-time error.
mergeInto(LibraryManager.library, {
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
});

// The window drawn smaller where the page is narrower than it, on a phone or
// zoomed in, so that none of it lies out of reach: scaled to the page's
// width, its place in the page as large as it is drawn. The runtime maps
// the pointer on its canvas back to the client area.
(() => {
    const host = document.getElementById('forms-program');
    const page = host.parentElement;

    const fit = () => {
        const frame = host.querySelector('.forms-window');
        if (!frame || frame.hidden)
            return;
        // Measured at its own size, which its place in the page would
        // otherwise set.
        frame.style.transform = '';
        host.style.width = '';
        host.style.height = '';
        const style = getComputedStyle(page);
        const room = page.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
        const width = frame.offsetWidth;
        const height = frame.offsetHeight;
        const scale = Math.min(1, room / width);
        if (scale < 1) {
            frame.style.transformOrigin = '0 0';
            frame.style.transform = `scale(${scale})`;
            host.style.width = width * scale + 'px';
            host.style.height = height * scale + 'px';
        }
    };

    // The page's width changes with the browser's window and its zoom, and
    // the window's own size once the program shows it.
    const observer = new ResizeObserver(fit);
    observer.observe(page);
    new MutationObserver(() => {
        const frame = host.querySelector('.forms-window');
        if (frame)
            observer.observe(frame);
    }).observe(host, {childList: true});
})();

// The whole page has been read: at once where it has, or once it has. A script may run before the
// end of the page: Quorel.html's before the translated program, and on the site, where a browser
// tells of a refused or missing script file early, before the body has arrived on a slow network.
export function pageRead() {
    if (document.readyState !== 'loading') return Promise.resolve();
    return new Promise((read) => document.addEventListener('DOMContentLoaded', read, { once: true }));
}

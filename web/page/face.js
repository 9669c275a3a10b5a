// Starts the program in the page: which module runs it (the WebAssembly, or where the browser
// refuses WebAssembly or has none, the same program translated to JavaScript), a fresh instance
// on fresh windows at each start, the page left when it ends, and the notice where it cannot run.
// The windows arrive drawn, written from the form's tables when the page was built; the page's
// shell (page_shell.js) takes them over.
import { PageShell, adoptMessageBox } from './page_shell.js';
import { pageRead } from './page_read.js';
import { compileSiteModule, fetchSiteFile, policyAllowsWebAssembly } from './site_module.js';
import { runInPage } from './run_in_page.js';
import { sayUnavailable } from './unavailable.js';

// Set once the page's windows have been read (takeOverPage).
let ended = null;
let desktop = null;
let pristine = null;
let compiled = null;
let webAssemblyAllowed = null;

// Quorel.html carries the program inside it: the WebAssembly as base64 in a data block, and the
// translated program, deflated, as base64 in another at its end. The site sends both as files of
// their own (named in site.json: SITE_MODULE, SITE_TRANSLATED), so that the WebAssembly is compiled
// while it arrives and the translated program is fetched only by a browser that needs it.
const embeddedModule = document.getElementById('module-bytes');

function decodeBase64(base64) {
    // Where the browser decodes base64 into bytes itself, it is several times faster than this
    // script's loop.
    if (typeof Uint8Array.fromBase64 === 'function') return Uint8Array.fromBase64(base64);
    const text = atob(base64);
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    return bytes;
}

async function compileModule() {
    if (embeddedModule) return WebAssembly.compile(decodeBase64(embeddedModule.textContent.trim()));
    // The site's first script started it from the page's head, where it could.
    return window.quorelSiteStart?.compiling ?? compileSiteModule();
}

// The page's script runs as soon as it has been read, while the page is still reading the
// translated program after it.
async function translatedProgramText() {
    if (!embeddedModule) return (await fetchSiteFile(SITE_TRANSLATED)).text();
    await pageRead();
    const deflated = decodeBase64(document.getElementById('translated-program').textContent.trim());
    // Evaluated here, on its first import (inflate.js says why).
    const { inflateSync } = await import('./inflate.js');
    return new TextDecoder().decode(inflateSync(deflated));
}

// A page cannot close its tab: the calculator's windows go, and a plain page says it has
// ended, with a way to start it again from nothing.
function end(ending) {
    desktop.textContent = '';
    document.title = ended.dataset.title;
    ended.hidden = false;
    document.getElementById('restart').focus();
    // The form is still inside the call that ended it; it goes once that call has returned.
    setTimeout(() => ending.dispose());
}

// The same program translated to JavaScript, run once, as a script the policy allows by its hash: it
// defines the module's factory.
function translatedModule() {
    return runInPage('QuorelModuleInJavaScript', 'The program translated to JavaScript', translatedProgramText);
}

// The WebAssembly compiled once for every start, from the moment this script runs (on the site, from
// what its first script started in the page's head, while the page was read and drawn). A failure
// is told by the start that waits for it.
function startCompiling() {
    // The site's first script has asked the policy already.
    webAssemblyAllowed ??= window.quorelSiteStart?.webAssemblyAllowed ?? policyAllowsWebAssembly();
    if (webAssemblyAllowed && !compiled) {
        compiled = compileModule();
        compiled.catch(() => {});
    }
}

// A fresh instance of the module (new memory, nothing kept): the WebAssembly, or where the browser
// refuses WebAssembly or has none, the program translated to JavaScript.
async function freshInstance() {
    startCompiling();
    if (!webAssemblyAllowed) return (await translatedModule())();
    const module = await compiled;
    let instantiating = null;
    const ready = QuorelModule({
        instantiateWasm(imports, receive) {
            instantiating = WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module));
            return {};
        },
    });
    // An instance refused ends the start here, instead of leaving it waiting for ever.
    await instantiating;
    return ready;
}

// Each start runs a fresh instance of the module on fresh windows.
async function start() {
    ended.hidden = true;
    const quorel = await freshInstance();
    // The windows take typing from the moment they are drawn. What was typed before the program
    // ran is put back once its start has emptied the fields, as if typed just after it. (Keeping
    // them from typing until then, by inert or read-only fields, made the start restyle every
    // field: on a slow phone, longer than the rest of the start.)
    const typed = [...desktop.querySelectorAll('[data-field]')].map((field) => [field, field.value]);
    new PageShell(quorel, desktop, end);
    quorel._quorel_start();
    for (const [field, text] of typed) {
        if (text && !field.value) field.value = text;
    }
    // The moment the calculator answers, for the benchmarks and the tests to wait on.
    performance.mark('quorel-answers');
}

// The page's windows and notices, once they have been read. Quorel.html runs this script after
// them, with only the translated program's text still to read (read only where it is needed), so
// it starts without waiting for the end of the page. The site's page runs it once it has read the
// whole page, as a deferred file, or, where the browser refused the file, as soon as its text has
// been fetched (site_script.js), which may be before.
async function takeOverPage() {
    if (!embeddedModule) await pageRead();
    ended = document.getElementById('ended');
    desktop = document.getElementById('desktop');
    // The windows as the page arrived, without what may have been typed into them already (a clone
    // keeps a field's text); a restart starts again from these.
    pristine = desktop.cloneNode(true);
    for (const field of pristine.querySelectorAll('[data-field]')) field.value = field.defaultValue;
    adoptMessageBox();
    document.getElementById('restart').addEventListener('click', () => {
        const fresh = pristine.cloneNode(true);
        desktop.replaceWith(fresh);
        desktop = fresh;
        startOrSayUnavailable();
    });
}

function startOrSayUnavailable() {
    return start().catch((error) => {
        sayUnavailable(error);
        throw error;
    });
}

// Below the page's floor, the script before this one has said already that it cannot run here.
if (document.documentElement.dataset.floor === 'met') {
    startCompiling();
    takeOverPage().then(startOrSayUnavailable).then(() => {
        // Served as the site (the page links its manifest), a service worker keeps the site for
        // starts without the network; registered once the calculator answers, so that fetching
        // the site for it takes nothing from the start. A browser that has none, or a page opened
        // from a file, runs as it is. Its file is named in site.json (SITE_WORKER, from the build).
        if (document.querySelector('link[rel="manifest"]') && 'serviceWorker' in navigator) {
            navigator.serviceWorker.register(SITE_WORKER).catch(() => {});
        }
    });
}

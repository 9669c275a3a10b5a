// The site's page takes its script as a file of the site, which its policy allows by the script's
// hash. A browser that allows only a script in the page by its hash (Firefox before 116, Safari
// before 15.6) refuses the file; there the same text is run in the page, which the same hash
// allows. Where it cannot run even so, the page says so.
import { fetchSiteFile } from './site_module.js';
import { sayUnavailable } from './unavailable.js';

async function runInPage(refused) {
    const script = document.createElement('script');
    script.textContent = await (await fetchSiteFile(refused.getAttribute('src'))).text();
    document.head.append(script);
    // The page's script defines the module's loader first of all.
    if (typeof window.QuorelModule !== 'function') throw new Error("The page's script did not run");
}

// Listens from the page's head: a refused script file is told by an error at its element, which
// does not bubble but is seen on its way down.
export function runPageScriptWhereRefused() {
    document.addEventListener('error', function refusedScript(event) {
        const refused = event.target;
        if (refused.tagName !== 'SCRIPT' || refused.getAttribute('src') !== SITE_SCRIPT) return;
        document.removeEventListener('error', refusedScript, true);
        runInPage(refused).catch(sayUnavailable);
    }, true);
}

// The site's page takes its script as a file of the site, which its policy allows by the script's
// hash. A browser that allows only a script in the page by its hash (Firefox before 116, Safari
// before 15.6) refuses the file; there the same text is run in the page, which the same hash
// allows. Where it cannot run even so, the page says so.
import { runInPage } from './run_in_page.js';
import { fetchSiteFile } from './site_module.js';
import { sayUnavailable } from './unavailable.js';

// The page's script defines the module's loader first of all.
function runFetched(refused) {
    return runInPage('QuorelModule', "The page's script", async () => (await fetchSiteFile(refused.getAttribute('src'))).text());
}

// Listens from the page's head: a refused script file is told by an error at its element, which
// does not bubble but is seen on its way down.
export function runPageScriptWhereRefused() {
    document.addEventListener('error', function refusedScript(event) {
        const refused = event.target;
        if (refused.tagName !== 'SCRIPT' || refused.getAttribute('src') !== SITE_SCRIPT) return;
        document.removeEventListener('error', refusedScript, true);
        runFetched(refused).catch(sayUnavailable);
    }, true);
}

// The site's first script after the floor's check, run where it stands in the page's head: it
// asks whether the page's policy lets it run WebAssembly and, where it does, starts fetching and
// compiling it while the page is read and first drawn. The page's script takes both
// (window.quorelSiteStart). The page's script is a deferred file of the site, which a browser runs
// only once it has read the page; started there, the module's file would be fetched and compiled
// only after that, which on a slow phone is the longest part of the start. It also sees that the
// page's script runs where a browser refuses its file (site_script.js).
import { compileSiteModule, policyAllowsWebAssembly } from './site_module.js';
import { runPageScriptWhereRefused } from './site_script.js';

if (document.documentElement.dataset.floor === 'met') {
    runPageScriptWhereRefused();
    const webAssemblyAllowed = policyAllowsWebAssembly();
    const compiling = webAssemblyAllowed ? compileSiteModule() : null;
    // A failure is told by the start that waits for it.
    if (compiling) compiling.catch(() => {});
    window.quorelSiteStart = { webAssemblyAllowed, compiling };
}

// The site's first script after the floor's check, run where it stands in the page's head: it
// asks whether the page's policy lets it run WebAssembly and, where it does, starts fetching and
// compiling it while the page is read and first drawn. The page's script takes both
// (window.quorelSiteStart). The page's script is a module, which a browser runs only once it has
// drawn the page; started there, the module's file would be fetched and compiled only after that
// first drawing, which on a slow phone is the longest part of the start.
import { compileSiteModule, policyAllowsWebAssembly } from './site_module.js';

if (document.documentElement.dataset.floor === 'met') {
    const webAssemblyAllowed = policyAllowsWebAssembly();
    const compiling = webAssemblyAllowed ? compileSiteModule() : null;
    // A failure is told by the start that waits for it.
    if (compiling) compiling.catch(() => {});
    window.quorelSiteStart = { webAssemblyAllowed, compiling };
}

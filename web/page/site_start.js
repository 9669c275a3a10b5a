// The site's first script after the floor's check, run where it stands in the page's head: it
// starts fetching and compiling the WebAssembly while the page is read and first drawn, for the
// page's script to take (window.quorelSiteModule). The page's script is a module, which a browser
// runs only once it has drawn the page; started there, the module's file would be fetched and
// compiled only after that first drawing, which on a slow phone is the longest part of the start.
import { compileSiteModule, policyAllowsWebAssembly } from './site_module.js';

if (document.documentElement.dataset.floor === 'met' && policyAllowsWebAssembly()) {
    const compiling = compileSiteModule();
    // A failure is told by the start that waits for it.
    compiling.catch(() => {});
    window.quorelSiteModule = compiling;
}

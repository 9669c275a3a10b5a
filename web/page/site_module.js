// Whether the page's policy lets it run WebAssembly, and the site's files fetched and its
// WebAssembly compiled: shared by the site's first script (site_start.js), which starts compiling
// from the page's head, and the page's script (face.js), which does the rest.
export async function fetchSiteFile(name) {
    const response = await fetch(name);
    if (!response.ok) throw new Error(`${name}: ${response.status}`);
    return response;
}

export async function compileSiteModule() {
    const response = await fetchSiteFile(SITE_MODULE);
    // Only what the server calls application/wasm can be compiled as it streams in; anything else
    // is compiled once it is whole.
    const type = (response.headers.get('Content-Type') || '').split(';')[0].trim();
    if (typeof WebAssembly.compileStreaming === 'function' && type === 'application/wasm') {
        return WebAssembly.compileStreaming(response);
    }
    return WebAssembly.compile(await response.arrayBuffer());
}

// Safari before 16 and Chromium before 97 know no policy keyword that lets a page run its own
// WebAssembly, and under this page's policy refuse every WebAssembly instance (WebKit compiles a
// module first, and refuses only then); a browser may have no WebAssembly at all (Lockdown Mode on
// an iPhone or iPad, or turned off). Asking costs an instance of a module of eight bytes.
export function policyAllowsWebAssembly() {
    if (typeof WebAssembly !== 'object') return false;
    try {
        const empty = new Uint8Array([0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00]);
        new WebAssembly.Instance(new WebAssembly.Module(empty));
        return true;
    } catch {
        return false;
    }
}

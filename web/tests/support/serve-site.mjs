// The site as a school's web server serves it, on 127.0.0.1 (a secure context, as HTTPS is) and a
// free port, for the tests of the site.
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createHash } from 'node:crypto';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { dirname, extname, join, resolve } from 'node:path';

const builtSite = resolve(process.env.QUOREL_SITE ?? join(dirname(process.env.QUOREL_PAGE ?? 'build-web/Quorel.html'), 'site'));
const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.png': 'image/png', '.wasm': 'application/wasm',
                '.webmanifest': 'application/manifest+json' };

// Serves a copy of the site at each of `paths` of one server (two teachers' folders, say), until
// test `t` ends, however it ends. Gives each copy's `url` and `root` (the folder it is served
// from), `requests`, what was asked of the server, and `answerNothing()`: from then on the server
// answers nothing, as if the network were gone. A browser's offline mode does not reach the
// requests a service worker makes itself, so an offline start is only proved with the server
// silent too. With `pageInParts`, each page is sent as a slow network gives it: its head at once,
// its body that many milliseconds later.
export async function serveSites(t, paths, { pageInParts = 0 } = {}) {
    const copies = paths.map((path) => {
        const root = mkdtempSync(join(tmpdir(), 'quorel-site-'));
        cpSync(builtSite, root, { recursive: true });
        return { path, root };
    });
    const requests = [];
    let down = false;
    const server = createServer((request, response) => {
        requests.push(request.url);
        if (down) {
            request.socket.destroy();
            return;
        }
        const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
        const notFound = () => response.writeHead(404, { 'Content-Type': types['.html'] }).end('<!DOCTYPE html><title>404</title>');
        const copy = copies.find((c) => path.startsWith(c.path));
        const file = copy && join(copy.root, path.slice(copy.path.length) || 'index.html');
        if (!copy || !file.startsWith(`${copy.root}/`)) {
            notFound();
            return;
        }
        let body;
        try {
            body = readFileSync(file);
        } catch {
            notFound();
            return;
        }
        response.writeHead(200, { 'Content-Type': types[extname(file)] ?? 'application/octet-stream' });
        if (!pageInParts || extname(file) !== '.html') {
            response.end(body);
            return;
        }
        const split = body.indexOf('<body>');
        if (split < 0) throw new Error(`${file}: no <body> to send the page in parts at`);
        response.write(body.subarray(0, split));
        setTimeout(() => response.end(body.subarray(split)), pageInParts);
    });
    await new Promise((done) => server.listen(0, '127.0.0.1', done));
    t.after(async () => {
        server.closeAllConnections();
        await new Promise((done) => server.close(done));
        for (const { root } of copies) rmSync(root, { recursive: true, force: true });
    });
    const origin = `http://127.0.0.1:${server.address().port}`;
    return {
        copies: copies.map(({ path, root }) => ({ url: `${origin}${path}`, root })),
        requests,
        answerNothing: () => {
            down = true;
            server.closeAllConnections();
        },
    };
}

// One copy of the site, under /quorel/: its `url`, `root`, `requests` and `answerNothing()`.
export async function serveSite(t, options) {
    const { copies: [copy], requests, answerNothing } = await serveSites(t, ['/quorel/'], options);
    return { ...copy, requests, answerNothing };
}

// The site's page names its script file, with its hash: the element as written, and the file.
export function siteScriptTag(html) {
    const found = /<script defer src="([^"]+)" integrity="sha256-[^"]+"><\/script>/.exec(html);
    if (!found) throw new Error("The site's page no longer names its script file with its hash");
    return found;
}

// A copy of the site at `root` with `text` as its file `name` (its page as "./"), its worker told
// the file's new hash.
export function replaceSiteFile(root, name, text) {
    writeFileSync(join(root, name === './' ? 'index.html' : name), text);
    const worker = readFileSync(join(root, 'sw.js'), 'utf8');
    const entry = new RegExp(`"${name.replace(/[.*+?^${}()|[\]\\/]/g, '\\$&')}": "[^"]+"`);
    if (!entry.test(worker)) throw new Error(`The site's worker does not name ${name}`);
    const hash = createHash('sha256').update(text).digest('base64');
    writeFileSync(join(root, 'sw.js'), worker.replace(entry, `"${name}": "${hash}"`));
}

// The site as a school's web server serves it, on 127.0.0.1 (a secure context, as HTTPS is) and a
// free port, for the tests of the site.
import { cpSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { dirname, extname, join, resolve } from 'node:path';

const builtSite = resolve(process.env.QUOREL_SITE ?? join(dirname(process.env.QUOREL_PAGE ?? 'build-web/Quorel.html'), 'site'));
const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.png': 'image/png',
                '.webmanifest': 'application/manifest+json' };

// Serves a copy of the site from under /quorel/, as a school might, until test `t` ends, however it
// ends; `requests` lists what was asked.
export async function serveSite(t) {
    const root = mkdtempSync(join(tmpdir(), 'quorel-site-'));
    cpSync(builtSite, root, { recursive: true });
    const requests = [];
    const site = { root, requests, down: false };
    const server = createServer((request, response) => {
        requests.push(request.url);
        if (site.down) {
            request.socket.destroy();
            return;
        }
        const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
        const notFound = () => response.writeHead(404, { 'Content-Type': types['.html'] }).end('<!DOCTYPE html><title>404</title>');
        if (!path.startsWith('/quorel/')) {
            notFound();
            return;
        }
        const file = join(root, path.slice('/quorel/'.length) || 'index.html');
        if (!file.startsWith(`${root}/`)) {
            notFound();
            return;
        }
        try {
            const body = readFileSync(file);
            response.writeHead(200, { 'Content-Type': types[extname(file)] ?? 'application/octet-stream' }).end(body);
        } catch {
            notFound();
        }
    });
    await new Promise((done) => server.listen(0, '127.0.0.1', done));
    t.after(async () => {
        server.closeAllConnections();
        await new Promise((done) => server.close(done));
        rmSync(root, { recursive: true, force: true });
    });
    site.url = `http://127.0.0.1:${server.address().port}/quorel/`;
    // From now on the server answers nothing (as if the network were gone): what a page or its
    // worker asks for ends without an answer.
    site.answerNothing = () => {
        site.down = true;
        server.closeAllConnections();
    };
    return site;
}

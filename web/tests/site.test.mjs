// The site as a school's web server serves it: installable, kept by its service worker so that it
// starts without the network, and replaced by a new release only at the next start, never mixed.
// The server is this test's own, on 127.0.0.1 (a secure context, as HTTPS is), on a free port.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { MAIN, control, fieldTexts, fill, lacks, launchBrowser, openCalculator, refusingWebAssembly, skipWithout,
         startsSoFar, whenAnswering, workedExample } from './support/page.mjs';
import { asOldBrowser, checkEverything } from './support/old-browsers.mjs';
import { replaceSiteFile, serveSite, serveSites, siteScriptTag } from './support/serve-site.mjs';

// The name of the cache that keeps `release` of the site at `url`.
const cacheOf = (url, release) => `quorel ${url} ${release}`;
const anyRelease = (url) => new RegExp(`^${cacheOf(url, '').replace(/[.*+?^${}()|[\]\\/]/g, '\\$&')}[0-9a-f]{16}$`);

// A new release on the server: the page changed (a mark in its head here) and the worker naming
// its files.
const newMark = '<meta name="release" content="new">';
const releaseOf = (page) => page.evaluate(() => document.querySelector('meta[name="release"]')?.content ?? 'old');
function publishNewRelease(root) {
    replaceSiteFile(root, './', readFileSync(join(root, 'index.html'), 'utf8').replace('<head>', `<head>${newMark}`));
    const worker = readFileSync(join(root, 'sw.js'), 'utf8')
        .replace(/const release = (["'])[0-9a-f]+\1/, "const release = 'newrelease'");
    writeFileSync(join(root, 'sw.js'), worker);
}

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser.close(); });

const open = (url) => openCalculator(browser, undefined, url);

// The site served and opened, its service worker in control of the page.
async function openControlled(t) {
    const site = await serveSite(t);
    return { site, page: await openControlledAt(site.url) };
}
async function openControlledAt(url) {
    const page = await open(url);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 10000 });
    return page;
}
const cacheNames = (page) => page.evaluate(() => caches.keys());
// The same page opened again, once the calculator has started there.
async function openAgain(page) {
    await page.reload();
    await whenAnswering(page);
}

// The worked example's first calculation, the concentrate's mass: what Text4 then shows.
async function concentrateMass(page) {
    await fill(page, workedExample.typed);
    await page.click(control(MAIN, workedExample.buttons[0]));
    return (await fieldTexts(page)).Text4;
}

test('served, the site calculates and its worker registers and keeps the release', async (t) => {
    const site = await serveSite(t);
    const page = await open(site.url);
    assert.equal(await concentrateMass(page), workedExample.results[4]);
    assert.equal(await page.evaluate(async () => (await navigator.serviceWorker.ready).scope), site.url);
    await page.waitForFunction(async () => (await caches.keys()).length === 1, { timeout: 10000 });
    assert.match((await cacheNames(page))[0], anyRelease(site.url));
    assert.ok(site.requests.every((r) => r.startsWith('/quorel/')), `only the site is asked for: ${site.requests}`);
    assert.deepEqual(page.problems, []);
    await page.close();
});

// The site's page starts fetching and compiling the program from its head, while the rest is
// read: on a slow network the windows come later than that first script, and the page's script
// after them.
test('on a slow network, whose page arrives in parts, the site starts and calculates', async (t) => {
    const site = await serveSite(t, { pageInParts: 1500 });
    const page = await open(site.url);
    assert.equal(await concentrateMass(page), workedExample.results[4]);
    assert.deepEqual(page.problems, []);
    await page.close();
});

// Safari before 16 refuses WebAssembly under the page's policy: the site fetches the program
// translated to JavaScript instead, and asks the policy once, from its first script.
test('where the policy refuses WebAssembly, the site asks it once and calculates with the translated program', async (t) => {
    if (skipWithout(t, 'preload')) return;
    const site = await serveSite(t);
    const index = join(site.root, 'index.html');
    writeFileSync(index, refusingWebAssembly(readFileSync(index, 'utf8')));
    const page = await browser.newPage();
    // The policy is asked with an instance of a module of eight bytes.
    await page.evaluateOnNewDocument(() => {
        const Module = WebAssembly.Module;
        window.policyAsked = 0;
        WebAssembly.Module = function (bytes) {
            if (bytes.byteLength === 8) window.policyAsked += 1;
            return new Module(bytes);
        };
    });
    await page.goto(site.url);
    await whenAnswering(page);
    assert.equal(await concentrateMass(page), workedExample.results[4]);
    assert.deepEqual(await page.evaluate(() => [window.policyAsked, typeof window.QuorelModuleInJavaScript]), [1, 'function']);
    // The worker, once registered, keeps every file of the release; the page itself asks for no WebAssembly.
    const fetched = await page.evaluate(() => performance.getEntriesByType('resource').map((r) => r.name));
    assert.ok(!fetched.some((url) => url.endsWith('.wasm')), `the page fetched the WebAssembly: ${fetched}`);
    await page.close();
});

// The page takes its script as a file of the site, which the policy allows by its hash, named on
// the script's element (integrity). A browser that allows only a script in the page by its hash
// (Firefox before 116, Safari before 15.6) refuses the file, as every engine does where the element
// does not name the hash: the page then runs the same text in the page instead, allowed by that
// hash. Where even that cannot be had (the file is not on the server), the page says it cannot run,
// and why.
function changePage(root, change) {
    const index = join(root, 'index.html');
    const page = readFileSync(index, 'utf8');
    const script = siteScriptTag(page);
    writeFileSync(index, change(page, script));
    return script[1];
}
test('where the policy refuses the page\'s script file, the page runs its text and calculates', async (t) => {
    const site = await serveSite(t);
    changePage(site.root, (page, [tag, name]) => page.replace(tag, `<script defer src="${name}"></script>`));
    const page = await open(site.url);
    assert.equal(await concentrateMass(page), workedExample.results[4]);
    await page.close();
});
// On a slow network, whose page arrives in parts: Firefox tells of the missing file before the
// notice has arrived.
test('where the page\'s script file cannot be had, the page says it cannot run', async (t) => {
    const site = await serveSite(t, { pageInParts: 1500 });
    const name = changePage(site.root, (page) => page);
    rmSync(join(site.root, name));
    const page = await browser.newPage();
    await page.goto(site.url);
    await page.waitForSelector('#unavailable:not([hidden])');
    assert.equal(await page.$eval('#desktop', (d) => d.hidden), true);
    assert.match(await page.$eval('#unavailable-lacking', (n) => n.textContent), new RegExp(`${name}: 404`));
    assert.equal(await startsSoFar(page), 0);
    await page.close();
});

// An iPad on iOS 12 to 15.5, or Firefox 68 to 97 on an old school PC, gets all three at once: the
// script file refused, WebAssembly refused by the policy, and no <dialog>.
test('as Safari 12–15.3 and Firefox 68–97 see it, the site works as in the newest', async (t) => {
    const site = await serveSite(t);
    changePage(site.root, (page, [tag, name]) => asOldBrowser(page.replace(tag, `<script defer src="${name}"></script>`)));
    const page = await open(site.url);
    assert.deepEqual(await page.evaluate(() => [typeof window.QuorelModuleInJavaScript, typeof window.HTMLDialogElement]),
                     ['function', 'undefined']);
    await checkEverything(page);
    for (const problem of page.problems) assert.match(problem, /WebAssembly|wasm|unsafe-eval|Content.Security.Policy/i);
    await page.close();
});

test('the site is installable: a manifest with its icons, no installability errors', async (t) => {
    if (skipWithout(t, 'devtools')) return;
    const site = await serveSite(t);
    const page = await open(site.url);
    const cdp = await page.createCDPSession();
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    const { url, errors, data } = await cdp.send('Page.getAppManifest');
    assert.equal(url, `${site.url}manifest.webmanifest`);
    assert.deepEqual(errors, []);
    const manifest = JSON.parse(data);
    assert.equal(manifest.name, 'Quorel计算助手');
    assert.equal(manifest.lang, 'zh-CN');
    assert.equal(manifest.display, 'standalone');
    assert.equal(manifest.start_url, './');
    assert.equal(manifest.scope, './');
    assert.deepEqual(manifest.icons.map((i) => `${i.sizes} ${i.purpose}`), ['192x192 any', '512x512 any', '512x512 maskable']);
    // The richer install dialog's description and pictures: the page's own description, a
    // phone's screen and a desktop's.
    const description = await page.$eval('meta[name="description"]', (meta) => meta.content);
    assert.ok(description.length > 10, description);
    assert.equal(manifest.description, description);
    assert.deepEqual(manifest.screenshots.map((s) => s.form_factor), ['narrow', 'wide']);
    for (const { src, sizes } of [...manifest.icons, ...manifest.screenshots, { src: 'apple-touch-icon.png', sizes: '180x180' }]) {
        const size = await page.evaluate(async (source) => {
            const image = new Image();
            image.src = source;
            await image.decode();
            return `${image.naturalWidth}x${image.naturalHeight}`;
        }, src);
        assert.equal(size, sizes, src);
    }
    assert.ok(site.requests.every((r) => r.startsWith('/quorel/')), 'nothing outside the site is asked for');
    assert.deepEqual(page.problems, []);
    await page.close();
});

test('once loaded, the site starts and calculates with the network cut off', async (t) => {
    if (skipWithout(t, 'devtools')) return;
    const { site, page: first } = await openControlled(t);
    assert.equal(await concentrateMass(first), workedExample.results[4]);
    // The page's own requests cut off, and the server answering nothing to its worker's either.
    await first.setOfflineMode(true);
    site.answerNothing();
    await openAgain(first);
    assert.equal(await concentrateMass(first), workedExample.results[4]);
    assert.equal((await cacheNames(first)).length, 1);
    const stored = await first.evaluate(async () => ({
        cookies: document.cookie, local: localStorage.length, databases: (await indexedDB.databases()).length,
    }));
    assert.deepEqual(stored, { cookies: '', local: 0, databases: 0 });
    assert.deepEqual(first.problems, []);
    await first.close();
});

// Where the browser routes requests itself (Chromium from 125), an installed site's page and
// program come straight from the release's cache, without waking the worker.
test('installed, the site\'s page and program come from its cache without the worker', async (t) => {
    const { page } = await openControlled(t);
    const routed = await page.evaluate(() => 'workerFinalSourceType' in PerformanceResourceTiming.prototype);
    if (!routed) {
        t.skip('this browser does not say where a worker\'s request was served from');
        await page.close();
        return;
    }
    await openAgain(page);
    const sources = await page.evaluate(() => [performance.getEntriesByType('navigation')[0], ...performance.getEntriesByType('resource')]
        .filter((entry) => /\/$|\.wasm$/.test(entry.name)).map((entry) => entry.workerFinalSourceType));
    assert.deepEqual(sources, ['cache', 'cache']);
    assert.equal(await concentrateMass(page), workedExample.results[4]);
    await page.close();
});

test('a new release on the server is taken at the next start, whole, and the old one removed', async (t) => {
    if (skipWithout(t, 'devtools')) return;
    const opened = await openControlled(t);
    const site = opened.site;
    let page = opened.page;
    assert.match((await cacheNames(page))[0], anyRelease(site.url), 'the first release is kept');

    publishNewRelease(site.root);
    // Opening it again finds the new release and fetches it in the background; the running
    // release goes on serving this start.
    await openAgain(page);
    assert.equal(await releaseOf(page), 'old');
    await page.waitForFunction(async () => (await navigator.serviceWorker.getRegistration())?.waiting !== null, { timeout: 10000 });
    assert.equal(await releaseOf(page), 'old');
    await page.close();
    // The old release goes once no window of it is open; a page of the same server outside the
    // site sees the new one take over.
    const outside = await browser.newPage();
    await outside.goto(new URL('/', site.url).href);
    await outside.waitForFunction(async () => {
        const registration = await navigator.serviceWorker.getRegistration('/quorel/');
        return registration.waiting === null && registration.active?.state === 'activated';
    }, { timeout: 10000 });
    await outside.close();

    // The next start: the app opened again.
    page = await open(site.url);
    assert.equal(await releaseOf(page), 'new');
    await page.waitForFunction(async () => (await caches.keys()).length === 1, { timeout: 10000 });
    assert.deepEqual(await cacheNames(page), [cacheOf(site.url, 'newrelease')]);
    await page.setOfflineMode(true);
    site.answerNothing();
    await openAgain(page);
    assert.equal(await releaseOf(page), 'new');
    assert.equal(await concentrateMass(page), workedExample.results[4]);
    await page.close();
});

// Two teachers' copies of different releases at two paths of one server: caches belong to the
// whole origin, and each copy keeps its own release however the other changes.
test('two copies of the site on one server each start offline with their own release', async (t) => {
    const { copies: [first, second], answerNothing } = await serveSites(t, ['/first/', '/second/']);
    publishNewRelease(second.root);
    const waitForCaches = (page, count) => page.waitForFunction(async (n) => (await caches.keys()).length === n, { timeout: 10000 }, count);
    // Where the engine empties a cache no page holds open, each copy's first page stays open,
    // holding the caches kept so far, until the copies have started offline.
    const holding = [];
    const leave = async (page) => {
        if (!lacks('lastingStorage')) {
            await page.close();
            return;
        }
        await page.evaluate(async () => {
            window.heldCaches = await Promise.all((await caches.keys()).map((name) => caches.open(name)));
        });
        holding.push(page);
    };
    let page = await openControlledAt(first.url);
    await waitForCaches(page, 1);
    await leave(page);
    page = await openControlledAt(second.url);
    await waitForCaches(page, 2);
    await leave(page);

    answerNothing();
    let kept = [];
    for (const [copy, release] of [[first, 'old'], [second, 'new']]) {
        page = await open(copy.url);
        assert.equal(await releaseOf(page), release, copy.url);
        assert.equal(await concentrateMass(page), workedExample.results[4], copy.url);
        kept = (await cacheNames(page)).sort();
        await page.close();
    }
    for (const held of holding) await held.close();
    assert.equal(kept.length, 2);
    assert.match(kept[0], anyRelease(first.url));
    assert.equal(kept[1], cacheOf(second.url, 'newrelease'));
});

test('a release whose files do not match their hashes is not taken', async (t) => {
    const site = await serveSite(t);
    // The page changed on the server, the worker still names the old page: a half-copied upload.
    writeFileSync(join(site.root, 'index.html'), readFileSync(join(site.root, 'index.html'), 'utf8').replace('<head>', `<head>${newMark}`));
    const page = await open(site.url);
    // As the page itself asks, once it answers. A registration whose install failed is gone; one
    // that installed has an active worker. (Waiting on the worker's own state changes, WebKit now
    // and then missed the last one, with the page's registration and this one close together.)
    await page.evaluate(() => navigator.serviceWorker.register('sw.js').then(() => {}, () => {}));
    await page.waitForFunction(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        return !registration || registration.active !== null;
    }, { timeout: 20000 });
    const state = await page.evaluate(async () => ({
        active: Boolean((await navigator.serviceWorker.getRegistration())?.active),
        caches: await caches.keys(),
    }));
    assert.deepEqual(state, { active: false, caches: [] });
    await page.close();
});

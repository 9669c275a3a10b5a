// Quorel.html and its site in a real old Chromium: a headless build of a past version, from the npm
// package QUOREL_OLD_CHROMIUM names (its brotli-packed shell unpacked once, beside the package),
// driven over the DevTools protocol on a pipe by a puppeteer-core old enough to speak to it.
// The page from a file and the site served from 127.0.0.1: the worked example to the digit, a
// message, About, 退出 and starting again; the one-column layout on a phone; the site's worker, and
// a start with the network gone.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { chmodSync, existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, renameSync, rmSync,
         writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { basename, join } from 'node:path';
import { brotliDecompressSync } from 'node:zlib';
import { MAIN, assertFieldsEndAtOneEdge, control, fieldTexts, fill, openCalculator, pageUrl, whenAnswering, workedExample } from './support/page.mjs';
import { checkEverything } from './support/old-browsers.mjs';
import { serveSite } from './support/serve-site.mjs';

const enginePackage = process.env.QUOREL_OLD_CHROMIUM;
const puppeteer = createRequire(join(process.env.QUOREL_OLD_PUPPETEER, 'package.json'))('puppeteer-core');

// The package's shell (bin/chromium*.br, beside the libraries and fonts packed for other systems,
// which Debian does not need), unpacked on first use.
function unpackedChromium() {
    const bin = join(enginePackage, 'bin');
    const packed = readdirSync(bin).filter((file) => /^chromium.*\.br$/.test(file) && !file.endsWith('.tar.br'));
    if (packed.length !== 1) throw new Error(`${bin}: no single packed Chromium: ${packed}`);
    const unpacked = join(enginePackage, 'unpacked', basename(packed[0], '.br'));
    if (!existsSync(unpacked)) {
        mkdirSync(join(enginePackage, 'unpacked'), { recursive: true });
        writeFileSync(`${unpacked}.part`, brotliDecompressSync(readFileSync(join(bin, packed[0]))), { mode: 0o755 });
        renameSync(`${unpacked}.part`, unpacked);
    }
    chmodSync(unpacked, 0o755);
    return unpacked;
}

let browser;
let profile;
before(async () => {
    profile = mkdtempSync(join(tmpdir(), 'quorel-old-chromium-'));
    browser = await puppeteer.launch({
        executablePath: unpackedChromium(),
        pipe: true,
        args: ['--headless', '--no-sandbox', '--disable-gpu', '--no-zygote', '--no-first-run',
               '--disable-background-networking', '--disable-component-update', '--disable-sync',
               `--user-data-dir=${profile}`],
    });
});
after(async () => {
    await browser.close();
    rmSync(profile, { recursive: true, force: true });
});

// Chromium 89's headless shell from npm (chrome-aws-lambda 6.0.0) dies when a double or triple
// click or Ctrl+A selects text in a field, on any page; there the tests select a field's text from
// the page's script after a single click.
const diesSelectingByMouse = ['89'];
async function openPage(url) {
    const major = /\/(\d+)\./.exec(await browser.version())[1];
    const page = await openCalculator(browser, undefined, url);
    if (diesSelectingByMouse.includes(major)) {
        const click = page.click.bind(page);
        page.click = async (selector, options = {}) => {
            if (!(options.clickCount > 1)) return click(selector, options);
            await click(selector);
            await page.$eval(selector, (field) => field.select());
        };
    }
    return page;
}

// What such a browser may say about the page: that it knows no 'wasm-unsafe-eval' (before 97) and
// so refuses WebAssembly, where the translated program runs instead.
const expected = /wasm-unsafe-eval|WebAssembly|Wasm code generation/;

test('from a file: the worked example, a message, About, 退出 and starting again', async (t) => {
    const page = await openPage(pageUrl);
    t.diagnostic(`${await browser.version()}: the program ${await page.evaluate(() => (window.QuorelModuleInJavaScript ? 'translated to JavaScript' : 'in WebAssembly'))}`);
    await checkEverything(page);
    for (const problem of page.problems) assert.match(problem, expected);
    await page.close();
});

test('on a phone: the one-column layout keeps its groups and menu entries apart, its fields at one edge and its text at 16 px', async () => {
    const page = await browser.newPage();
    await page.setViewport({ width: 360, height: 640, isMobile: true, hasTouch: true, deviceScaleFactor: 2 });
    await page.goto(pageUrl);
    await whenAnswering(page);
    const layout = await page.evaluate(() => {
        const boxes = (selector) => [...document.querySelectorAll(selector)].map((e) => e.getBoundingClientRect());
        const groups = boxes('#window-0 .client > .group');
        const entries = boxes('#window-0 [role="menubar"] > li');
        const fields = [...document.querySelectorAll('#window-0 [data-field]')];
        return {
            groups: groups.length,
            groupGaps: groups.slice(1).map((box, i) => box.top - groups[i].bottom),
            entryGaps: entries.slice(1).map((box, i) => box.left - entries[i].right),
            fieldText: Math.min(...fields.map((f) => parseFloat(getComputedStyle(f).fontSize))),
        };
    });
    assert.ok(layout.groups > 3, `${layout.groups} groups`);
    // .75rem between the groups, .25rem between the menu bar's entries.
    for (const gap of layout.groupGaps) assert.ok(Math.abs(gap - 12) < 0.5, `groups ${layout.groupGaps}`);
    for (const gap of layout.entryGaps) assert.ok(Math.abs(gap - 4) < 0.5, `menu entries ${layout.entryGaps}`);
    assert.ok(layout.fieldText >= 16, `field text ${layout.fieldText} px`);
    await assertFieldsEndAtOneEdge(page);
    await page.close();
});

test('served: the site calculates, its worker keeps it, and it starts with the network gone', async (t) => {
    const site = await serveSite(t);
    const page = await openPage(site.url);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 20000 });
    await page.waitForFunction(() => caches.keys().then((names) => names.length === 1), { timeout: 20000 });
    await fill(page, workedExample.typed);
    await page.click(control(MAIN, workedExample.buttons[0]));
    assert.equal((await fieldTexts(page)).Text4, workedExample.results[4]);

    await page.setOfflineMode(true);
    site.answerNothing();
    const asked = site.requests.length;
    await page.reload();
    await whenAnswering(page);
    await fill(page, workedExample.typed);
    await page.click(control(MAIN, workedExample.buttons[0]));
    assert.equal((await fieldTexts(page)).Text4, workedExample.results[4]);
    assert.ok(site.requests.slice(asked).every((url) => url.startsWith('/quorel/')), 'nothing but the site was asked for');
    for (const problem of page.problems) assert.match(problem, expected);
    await page.close();
});

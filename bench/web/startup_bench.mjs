// On a phone (360×740, touch, 3× pixel ratio, Chromium's CPU throttled 6 times): the time from
// opening Quorel.html, and the installed site (its worker serving every file), until the calculator
// answers, against a bare page's first paint opened the same way, side by side in one run; where the
// time between a page's first paint and its answering goes; and when the program translated to
// JavaScript answers, where a browser refuses WebAssembly.
// The page marks the moment it answers as 'quorel-answers' on its performance timeline.
// Run by bench/web/run.sh, from the build tree's web/tests (for its Node packages).
//   node startup_bench.mjs <Quorel.html> <site folder> [rounds]
import { readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { createHash } from 'node:crypto';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { firstPaint, median, quartiles, writeBarePage } from './bare_page.mjs';

const [pagePath, sitePath, roundsText] = process.argv.slice(2);
process.env.QUOREL_PAGE = resolve(pagePath);
process.env.QUOREL_SITE = resolve(sitePath);
const { launchBrowser, openCalculator, refusingWebAssembly } = await import('./support/page.mjs');
const { replaceSiteFile, serveSites, siteScriptTag } = await import('./support/serve-site.mjs');
const rounds = Number(roundsText ?? 15);
const throttling = 6;
const phone = { width: 360, height: 740, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

const browser = await launchBrowser();
const barePath = await writeBarePage(browser, openCalculator);

// A copy of a page's script that marks each step of its start on the performance timeline (the
// page's policy removed, since the marks change the script the policy names by its hash). Each
// statement as the build writes it (esbuild: lowered to the oldest browsers, without white space),
// with the marks put before and after it.
const steps = [
    ['if(document.documentElement.dataset.floor==="met"){', null, 'script'],
    ['compiled=compileModule();', 'compiling', null],
    ['const module=await compiled;', null, 'compiled'],
    ['quorel._quorel_start();', 'starting', null],
];
const withoutPolicy = (html) => html.replace(/<meta http-equiv="Content-Security-Policy"[^>]*>/, '');
function marked(script) {
    let text = script;
    for (const [statement, before, after] of steps) {
        if (!text.includes(statement)) throw new Error(`startup_bench.mjs: the page's script no longer has: ${statement}`);
        const mark = (name) => (name ? `performance.mark('${name}');` : '');
        text = text.replace(statement, `${mark(before)}\n${statement}\n${mark(after)}`);
    }
    return text;
}

// The least any start in WebAssembly does: the bare page with one script in its head that fetches
// the module, compiles it while it arrives and makes an instance with imports that do nothing. No
// loader, no policy, no form: what is left is what the browser takes to run a script at all and to
// compile and instantiate the module. A goal below its time cannot be met by arranging the page.
const leastWebAssemblyStart = (moduleName) => `<script>fetch(${JSON.stringify(moduleName)})
.then((response) => WebAssembly.compileStreaming(response))
.then((module) => {
    const imports = {};
    // The module's imports are all functions: the page's side of its calls.
    for (const { module: from, name } of WebAssembly.Module.imports(module)) {
        imports[from] ??= {};
        imports[from][name] = () => 0;
    }
    return WebAssembly.instantiate(module, imports);
})
.then(() => performance.mark('quorel-answers'));</script>`;

// The server, with the site as it is (/quorel/); a copy that marks its steps (/marked/); the bare
// page served the same way as the site, as the page of a copy whose worker serves it (/bare/); the
// bare page straight from the server, outside every worker's scope (/plain/); and the least start
// in WebAssembly, served as the bare page is (/least/).
const closing = [];
const server = await serveSites({ after: (close) => closing.push(close) },
                                ['/quorel/', '/marked/', '/bare/', '/plain/', '/least/']);
const [site, markedSite, bareSite, plainSite, leastSite] = server.copies;
// The marked site: its page's script is a file of its own, which the page names with its hash.
{
    const page = readFileSync(join(markedSite.root, 'index.html'), 'utf8');
    const [tag, name] = siteScriptTag(page);
    const script = marked(readFileSync(join(markedSite.root, name), 'utf8'));
    const hash = createHash('sha256').update(script).digest('base64');
    replaceSiteFile(markedSite.root, name, script);
    replaceSiteFile(markedSite.root, './', withoutPolicy(page).replace(tag, `<script defer src="${name}" integrity="sha256-${hash}"></script>`));
}
replaceSiteFile(bareSite.root, './', readFileSync(barePath, 'utf8'));
{
    const moduleName = readdirSync(leastSite.root).find((name) => name.endsWith('.wasm'));
    replaceSiteFile(leastSite.root, './', readFileSync(barePath, 'utf8').replace('</head>', `${leastWebAssemblyStart(moduleName)}</head>`));
}
writeFileSync(join(plainSite.root, 'bare.html'), readFileSync(barePath));

const markedPath = join(plainSite.root, 'marked.html');
writeFileSync(markedPath, marked(withoutPolicy(readFileSync(process.env.QUOREL_PAGE, 'utf8'))));
const refusingPath = join(plainSite.root, 'refusing.html');
writeFileSync(refusingPath, refusingWebAssembly(readFileSync(process.env.QUOREL_PAGE, 'utf8')));

async function phonePage() {
    const page = await browser.newPage();
    await page.setViewport(phone);
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: throttling });
    return page;
}

// When the page at `url` first painted and when it answered, and where the time between went, in
// milliseconds from its start.
async function open(url) {
    const page = await phonePage();
    const problems = [];
    page.on('pageerror', (error) => problems.push(String(error)));
    page.on('console', (message) => message.type() === 'error' && problems.push(message.text()));
    await page.goto(url);
    await page.waitForFunction(() => performance.getEntriesByName('quorel-answers').length > 0, { polling: 50 })
        .catch((error) => { throw new Error(`${url} did not answer: ${error.message} ${problems.join('; ')}`); });
    const times = await page.evaluate(() => {
        const at = (name) => performance.getEntriesByName(name)[0]?.startTime;
        const module = performance.getEntriesByType('resource').find((r) => r.name.endsWith('.wasm'));
        return {
            paint: at('first-contentful-paint'),
            answering: at('quorel-answers'),
            // On a marked copy: the page read as far as its script, the module compiled (in the
            // site: fetched and compiled as it arrives, started from the page's head, and waited for
            // from when the page's script asks for it), and the form's start.
            parsing: at('script') - at('first-contentful-paint'),
            compiling: at('compiled') - at('compiling'),
            fetched: module ? module.responseEnd - at('compiling') : undefined,
            instantiating: at('starting') - at('compiled'),
            starting: at('quorel-answers') - at('starting'),
        };
    });
    await page.close();
    return times;
}

async function barePaint(url) {
    const page = await phonePage();
    await page.goto(url);
    const paint = await firstPaint(page);
    await page.close();
    return paint;
}

// The site installed: opened once, its worker in control and its release kept. The bare page
// registers no worker itself.
async function install(url) {
    const page = await browser.newPage();
    await page.goto(url);
    await page.evaluate(() => navigator.serviceWorker.register('sw.js'));
    await page.waitForFunction(async () => navigator.serviceWorker.controller !== null && (await caches.keys()).length > 0,
                               { timeout: 30000 });
    await page.close();
}
await install(site.url);
await install(markedSite.url);
await install(bareSite.url);
await install(leastSite.url);

const file = (path) => pathToFileURL(path).href;
const runs = { page: [], site: [], markedPage: [], markedSite: [], translated: [], bareFile: [], bareServed: [], barePlain: [], least: [] };
for (let round = 0; round < rounds; ++round) {
    runs.page.push(await open(file(process.env.QUOREL_PAGE)));
    runs.bareFile.push(await barePaint(file(barePath)));
    runs.site.push(await open(site.url));
    runs.bareServed.push(await barePaint(bareSite.url));
    runs.barePlain.push(await barePaint(`${plainSite.url}bare.html`));
    runs.least.push(await open(leastSite.url));
    runs.markedPage.push(await open(file(markedPath)));
    runs.markedSite.push(await open(markedSite.url));
    runs.translated.push(await open(file(refusingPath)));
}
await browser.close();
for (const close of closing) await close();

const of = (list, key) => median(list.map((r) => r[key]));
const ms = (value) => `${value.toFixed(0)} ms`;
// A step's time from a moment, said as before or after it.
const relativeTo = (value, moment) => (value < 0 ? `${ms(-value)} before ${moment}` : `${ms(value)} after ${moment}`);
const bareFile = median(runs.bareFile);
const bareServed = median(runs.bareServed);
const barePlain = median(runs.barePlain);
console.log(`phone 360x740, CPU throttled ${throttling}x, median of ${rounds}:`);
console.log(`  Quorel.html from a file paints at ${ms(of(runs.page, 'paint'))} and answers at ${ms(of(runs.page, 'answering'))}; ` +
            `the bare page from a file paints at ${ms(bareFile)}: answering / bare paint ` +
            `${(of(runs.page, 'answering') / bareFile).toFixed(2)} (goal <= 1.3)`);
console.log(`  the installed site paints at ${ms(of(runs.site, 'paint'))} and answers at ${ms(of(runs.site, 'answering'))}; ` +
            `the bare page, installed and served by its worker as the site is, paints at ${ms(bareServed)}: ` +
            `answering / bare paint ${(of(runs.site, 'answering') / bareServed).toFixed(2)} (goal <= 1.1); the bare page ` +
            `straight from the server, with no worker, paints at ${ms(barePlain)} ` +
            `(${(of(runs.site, 'answering') / barePlain).toFixed(2)})`);
console.log(`  the least start in WebAssembly (the bare page, served by its worker, with one script that fetches, compiles ` +
            `and instantiates the module, and nothing else) paints at ${ms(of(runs.least, 'paint'))} and answers at ` +
            `${ms(of(runs.least, 'answering'))}: answering / bare paint ${(of(runs.least, 'answering') / bareServed).toFixed(2)}`);
for (const [name, list] of [['Quorel.html', runs.markedPage], ['the site', runs.markedSite]]) {
    const fetched = list[0].fetched === undefined ? '' : ` (waited for from when the page's script asked; its file, fetched from the head, ` +
                    `arrived ${relativeTo(of(list, 'fetched'), 'then')})`;
    console.log(`  ${name}, on a copy that marks each step: its script ran ${relativeTo(of(list, 'parsing'), 'its paint')}` +
                `; the module compiled in ${ms(of(list, 'compiling'))}${fetched}; the loader and the instance ` +
                `${ms(of(list, 'instantiating'))}; the form's start (the first calls into the module, the fields emptied, ` +
                `the window shown) ${ms(of(list, 'starting'))}; answering at ${ms(of(list, 'answering'))}`);
}
console.log(`  where the policy refuses WebAssembly (Safari before 16), Quorel.html's program translated to JavaScript answers at ` +
            `${ms(of(runs.translated, 'answering'))}`);

// The same ratios taken round by round, each answer against the bare page opened beside it in that
// round: on a shared machine the paint drifts by tens of milliseconds within minutes, and the middle
// half of these ratios says how far one run's medians can be trusted.
const roundByRound = (list, bare) => {
    const [low, middle, high] = quartiles(list.map((run, round) => run.answering / bare[round]));
    return `${middle.toFixed(2)} (middle half ${low.toFixed(2)}–${high.toFixed(2)})`;
};
console.log(`  round by round, answering / bare paint: Quorel.html ${roundByRound(runs.page, runs.bareFile)}; the installed ` +
            `site ${roundByRound(runs.site, runs.bareServed)}; the least start in WebAssembly ` +
            `${roundByRound(runs.least, runs.bareServed)}`);

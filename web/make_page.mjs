// Makes the self-contained Quorel.html from its template: the style sheet with the windows'
// layout and, under its media query, the one-column layout for a finger; the windows' markup and
// the page title (all made from the form's tables); the page's own texts; the WebAssembly module
// as base64 in a data block; the page's script (the module's loader followed by the face, joined
// from face.js and what it imports by esbuild); and the same module translated to JavaScript,
// deflated, as base64 in a second data block, for a browser that refuses WebAssembly or has none.
// esbuild writes the face and the service worker in the syntax of the oldest browsers the web
// tests' package.json declares (its browserslist), so that what is written in newer syntax still
// runs there.
// The Content-Security-Policy allows exactly this script and this style, by their SHA-256 hashes,
// and nothing else.
//   node make_page.mjs <output> template=<file> style=<file> layout=<file> touch=<file>
//                      touchMedia=<file> windows=<file> title=<file> texts=<file> loader=<file>
//                      wasm=<file> translated=<file> face=<file> floor=<file>
//                      browsers=<package.json> packages=<folder with node_modules>
//                      facts=<site.json> root=<source folder>
//                      [site=<folder> icon=<xpm> worker=<file> siteStart=<file>]
// facts= is web/site.json: the site's name, short name, colours and files, each written there
// once; the page takes its colours from it, and the site its screenshots from under root=. With
// site=, it also writes the site (make_site.mjs) around the same page, the program's two blocks and
// the page's script left out: the site sends them as files of their own.
import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { deflateRawSync } from 'node:zlib';
import { dirname, join, resolve } from 'node:path';
import { writeSite } from './make_site.mjs';

const [output, ...pairs] = process.argv.slice(2);
const inputs = Object.fromEntries(pairs.map((pair) => pair.split(/=(.*)/s).slice(0, 2)));
const read = (name) => {
    if (!inputs[name]) throw new Error(`make_page.mjs: no ${name}= given`);
    return readFileSync(inputs[name], 'utf8');
};
// The browserslist's queries ("safari >= 12") as esbuild's targets ("safari12").
const engines = { chrome: 'chrome', and_chr: 'chrome', android: 'chrome', edge: 'edge', firefox: 'firefox',
                  safari: 'safari', ios_saf: 'ios' };
const target = JSON.parse(read('browsers')).browserslist.map((query) => {
    const found = /^(\w+) >= ([\d.]+)$/.exec(query);
    if (!found || !engines[found[1]]) throw new Error(`make_page.mjs: a browserslist query esbuild has no target for: ${query}`);
    return `${engines[found[1]]}${found[2]}`;
});
const esbuild = createRequire(join(inputs.packages, 'package.json'))('esbuild');
// esbuild counts destructuring as Safari's from 14.1 only, by a corner case in the compatibility
// tables it follows, and cannot lower it; Safari has the plain destructuring the scripts write from
// version 10. Its scripts are written in ASCII, as the page is (below).
const options = { target, supported: { destructuring: true }, charset: 'ascii', logLevel: 'warning' };
const facts = JSON.parse(read('facts'));
// `define` gives a script values of the build's by name (esbuild's define).
const lowered = (code, define = {}) => esbuild.transformSync(code, { ...options, define }).code;
// The page's own modules by their names in its folder, and packages by their place under the
// packages' folder: a module the bundle evaluates only when it is first imported carries that name,
// and no build's folder may show in the page (every build of one commit gives the same page).
const pageFolder = dirname(resolve(inputs.face));
const pageModules = {
    name: 'page-modules',
    setup(build) {
        build.onResolve({ filter: /^\.\/[^/]+$/ }, (args) => {
            if (args.namespace !== 'page' && dirname(args.importer) !== pageFolder) return undefined;
            return { path: args.path.slice(2), namespace: 'page' };
        });
        build.onLoad({ filter: /.*/, namespace: 'page' }, (args) => ({
            contents: readFileSync(join(pageFolder, args.path), 'utf8'), resolveDir: pageFolder, loader: 'js',
        }));
    },
};
// A script of the page with what it imports, as one classic script.
const bundle = async (entry) => (await esbuild.build({
    ...options, entryPoints: [entry], bundle: true, write: false, format: 'iife',
    absWorkingDir: resolve(inputs.packages),
    nodePaths: [resolve(inputs.packages, 'node_modules')],
    plugins: [pageModules],
    // Without white space it is smaller; its names stay as written.
    minifyWhitespace: true,
    define: Object.fromEntries(Object.entries({ SITE_WORKER: facts.worker, SITE_SCRIPT: facts.script, SITE_MODULE: facts.module,
                                             SITE_TRANSLATED: facts.translated })
        .map(([name, value]) => [name, JSON.stringify(value)])),
})).outputFiles[0].text;
const bundled = await bundle(inputs.face);

const digest = (text) => `sha256-${createHash('sha256').update(text, 'utf8').digest('base64')}`;
const hash = (text) => `'${digest(text)}'`;

// The page is written in ASCII alone: its Chinese texts as character references, and in the style
// sheet as escapes. The browser reads the same text, but Chromium decodes a page that holds any
// character beyond ASCII far more slowly, every byte of it, the program's base64 included: measured
// at 6x CPU on a phone, Quorel.html took 82 ms to decode against 31, and answered 140 ms sooner in
// ASCII.
const beyondAscii = /[^\0-\x7f]/gu;
const hex = (character) => character.codePointAt(0).toString(16).toUpperCase();
const markupInAscii = (markup) => markup.replace(beyondAscii, (character) => `&#x${hex(character)};`);
// A CSS escape ends at the one blank after its digits.
const styleInAscii = (style) => style.replace(beyondAscii, (character) => `\\${hex(character)} `);

const colours = `:root { --page-colour: ${facts.colours.background}; --title-colour: ${facts.colours.theme}; }\n`;
const style = styleInAscii(`${colours}${read('style')}${read('layout')}@media ${read('touchMedia')} {\n${read('touch')}}\n`);
const script = `\n${read('loader')}\n${bundled}`;
const floor = `\n${read('floor')}`;
const translated = read('translated');
// The parser would end a script early at </script, read on past its end after <!--, and turn a
// carriage return into a line feed (which would change the text the policy names by its hash). A
// script is not markup: a character beyond ASCII cannot be written there as a reference.
const inlined = (inline) => {
    if (/<\/script|<!--|\r/i.test(inline)) throw new Error('A script of the page contains </script, <!-- or a carriage return and cannot be put inline');
    if (inline.search(beyondAscii) !== -1) throw new Error('A script of the page contains a character beyond ASCII');
    return inline;
};
[script, floor, translated].forEach(inlined);
const moduleBytes = readFileSync(inputs.wasm);
// Quorel.html runs its script where it stands, after the module's bytes, so that the module is
// compiling while the translated program after it is read. That program is carried deflated: a
// browser reads every character of a page before it answers, and as text it would be half of the
// page, for the few browsers that need it (which inflate it then). The site sends the same script
// as a file of its own (below).
const pageScriptInBody = `<script>${script}</script>`;

const values = {
    LOADER_AND_PAGE_SCRIPT_HASH: hash(script),
    FLOOR_HASH: hash(floor),
    FLOOR: floor,
    STYLE_HASH: hash(style),
    TITLE: read('title'),
    STYLE: style,
    WINDOWS: read('windows'),
    // After the windows: the WebAssembly module as base64; the page's script (the module's loader,
    // then the face), which runs as soon as it has been read and starts compiling the module; and
    // the program translated to JavaScript, deflated, last, so that reading it delays nothing
    // before it.
    PROGRAM_IN_HEAD: '',
    PROGRAM_IN_BODY: `<script type="application/octet-stream" id="module-bytes">${moduleBytes.toString('base64')}</script>\n` +
                     `${pageScriptInBody}\n<script type="application/octet-stream" id="translated-program">` +
                     `${deflateRawSync(Buffer.from(translated, 'utf8'), { level: 9 }).toString('base64')}</script>`,
    TRANSLATED_PROGRAM_HASH: hash(translated),
    SITE_POLICY: '',
    SITE_START_HASH: '',
    SITE_HEAD: '',
    ...JSON.parse(read('texts')),
};
// One pass, so that nothing inserted is taken for a placeholder.
const fill = (extra) => {
    const all = { ...values, ...extra };
    const page = read('template').replace(/@([A-Z_]+)@/g, (whole, name) => {
        if (!(name in all)) throw new Error(`make_page.mjs: unknown placeholder ${whole}`);
        // Scripts and the style are in ASCII already (above): only the markup's texts change.
        return markupInAscii(all[name]);
    });
    if (page.search(beyondAscii) !== -1) throw new Error('make_page.mjs: the page template has a character beyond ASCII');
    return page;
};
writeFileSync(output, fill({}));

// The app is the calculator window's program: its title names it, with an edition mark after.
if (!values.TITLE.startsWith(facts.name)) {
    throw new Error(`make_page.mjs: the site's name ${facts.name} is not the start of the window title ${values.TITLE}`);
}

if (inputs.site) {
    // The site's first script, after the floor's check: it starts fetching and compiling the
    // WebAssembly from the head (site_start.js says why).
    const siteStart = inlined(`\n${await bundle(inputs.siteStart)}`);
    const links = facts.icons.filter((icon) => icon.link)
        .map((icon) => `<link rel="${icon.link}" href="${icon.file}"${icon.link === 'icon' ? ' type="image/png"' : ''}>\n`);
    writeSite(inputs.site, {
        page: fill({
            // The site's page fetches the program's two files: the policy names no other origin.
            SITE_POLICY: " connect-src 'self'; manifest-src 'self'; worker-src 'self'; img-src 'self';",
            // The program comes as two files of the site. The WebAssembly is fetched and compiled
            // from the head, while the rest of the page is read and drawn. The page's script is a
            // file of the site too, deferred, so that it runs once the page has been read: a
            // browser keeps a script file compiled between starts (Chromium as soon as the worker
            // has stored it), where it compiles a script in the page at every start (traced at 6x
            // CPU on a phone: about 10 ms before the answer). The policy allows the file by the
            // same hash as it would the script in the page; where a browser does not
            // (site_script.js), the site's first script runs it in the page.
            PROGRAM_IN_HEAD: `\n<script>${siteStart}</script>\n` +
                             `<script defer src="${facts.script}" integrity="${digest(script)}"></script>`,
            SITE_START_HASH: ` ${hash(siteStart)}`,
            PROGRAM_IN_BODY: '',
            SITE_HEAD: `\n<link rel="manifest" href="${facts.manifest}">\n${links.join('')}` +
                       `<meta name="theme-color" content="${facts.colours.theme}">`,
        }),
        facts,
        files: { [facts.script]: Buffer.from(script, 'utf8'), [facts.module]: moduleBytes,
                 [facts.translated]: Buffer.from(translated, 'utf8') },
        description: values.TEXT_DESCRIPTION,
        root: inputs.root,
        iconSource: read('icon'),
        workerSource: read('worker'),
        lowered,
    });
}

// Checks every script of the page and of its site, as built, against the browsers package.json
// declares (its browserslist): their syntax with es-check, at the level the oldest of them read
// (ECMAScript 2019: Chrome 72, Safari 12 and Firefox 68 read optional catch bindings, none reads
// `?.` or `??`), and the web APIs they call with eslint-plugin-compat. The script that tells a
// browser below that floor so must itself run everywhere: ES5, and only what it tests for.
//   node check-floor.mjs <Quorel.html> <site folder> <site.json>
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { inflateRawSync } from 'node:zlib';
import { ESLint } from 'eslint';
import compat from 'eslint-plugin-compat';

const here = dirname(fileURLToPath(import.meta.url));
const { browserslist } = JSON.parse(readFileSync(join(here, 'package.json'), 'utf8'));
const [page, site, factsFile] = process.argv.slice(2);
const facts = JSON.parse(readFileSync(factsFile, 'utf8'));

// A page's inline scripts: the floor's check, and Quorel.html's script, or the site's first script.
// The site's page takes the page's script as a file of its own, which must be exactly Quorel.html's;
// the program translated to JavaScript too, which Quorel.html carries deflated and must inflate to
// exactly that file. Both are checked with the site's other scripts.
function inlineScripts(file, expected) {
    const html = readFileSync(file, 'utf8');
    const found = {};
    const running = [];
    for (const [, attributes, text] of html.matchAll(/<script([^>]*)>([\s\S]*?)<\/script>/g)) {
        if (attributes === '') running.push(text);
        else if (attributes.includes('id="translated-program"')) {
            found.translated = inflateRawSync(Buffer.from(text, 'base64')).toString('utf8');
        }
    }
    // In the order they run.
    expected.filter((name) => name !== 'translated').forEach((name, i) => {
        found[name] = running[i];
    });
    for (const name of expected) {
        if (found[name] === undefined) throw new Error(`${file}: no ${name} script found`);
    }
    return found;
}

const folder = mkdtempSync(join(tmpdir(), 'quorel-floor-'));
const scripts = [];
const levels = { floor: [5, 'script'], siteStart: [2019, 'script'], script: [2019, 'script'] };
for (const [file, label, expected] of [[page, 'Quorel.html', ['floor', 'script', 'translated']],
                                       [join(site, 'index.html'), 'site/index.html', ['floor', 'siteStart']]]) {
    const found = inlineScripts(file, expected);
    for (const name of ['script', 'translated']) {
        if (found[name] !== undefined && found[name] !== readFileSync(join(site, facts[name]), 'utf8')) {
            throw new Error(`${label}: its ${name} is not site/${facts[name]}`);
        }
    }
    for (const name of expected.filter((n) => n in levels)) {
        const [ecma, sourceType] = levels[name];
        const written = join(folder, `${label.replace('/', '-')}-${name}.js`);
        writeFileSync(written, found[name]);
        scripts.push({ file: written, label: `${label}: ${name}`, ecma, sourceType });
    }
}
// The service worker and the translated program (the page's script is Quorel.html's, checked above).
for (const name of readdirSync(site).filter((n) => n.endsWith('.js') && n !== facts.script)) {
    scripts.push({ file: join(site, name), label: `site/${name}`, ecma: 2019, sourceType: 'script' });
}

let faults = 0;
for (const { file, label, ecma, sourceType } of scripts) {
    const args = [`es${ecma}`, file, ...(sourceType === 'module' ? ['--module'] : [])];
    try {
        execFileSync(join(here, 'node_modules/.bin/es-check'), args, { stdio: 'pipe' });
        console.log(`es-check es${ecma}: ${label}: ok`);
    } catch (error) {
        ++faults;
        console.log(`es-check es${ecma}: ${label}:\n${error.stdout}${error.stderr}`);
    }
}

const eslint = new ESLint({
    cwd: here,
    overrideConfigFile: true,
    overrideConfig: [{
        languageOptions: { ecmaVersion: 2019 },
        plugins: { compat },
        // The page asks for a service worker only where the browser has one ('serviceWorker' in
        // navigator): Android's WebView, for one, has none.
        settings: { browsers: browserslist, polyfills: ['navigator.serviceWorker'] },
        rules: { 'compat/compat': 'error' },
    }],
});
for (const { file, label, sourceType } of scripts) {
    const [result] = await eslint.lintText(readFileSync(file, 'utf8'), { filePath: join(here, `checked-${sourceType}.js`) });
    for (const m of result.messages) console.log(`${label}:${m.line}:${m.column}: ${m.message}`);
    faults += result.messages.length;
    if (!result.messages.length) console.log(`eslint-plugin-compat (${browserslist.join(', ')}): ${label}: ok`);
}
rmSync(folder, { recursive: true });
process.exitCode = faults ? 1 : 0;

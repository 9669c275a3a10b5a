// What the page does in the oldest browsers it declares, checked the same way in each: in real old
// Chromium builds, and in today's Firefox and WebKit with what Safari 12–15.3 and Firefox 68–97
// lack taken away before the page's first script runs (asOldBrowser).
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { ABOUT, MAIN, control, doWorkedExample, fieldTexts, fill, hasEnded, menuItem, startsSoFar, visibleWindows,
         whenAnswering, workedExample } from './page.mjs';

// Runs first in the page: no <dialog> (Safari before 15.4, Firefox before 98), no inert (Safari
// before 15.5, Firefox before 112), no replaceChildren (Safari before 14, Firefox before 78), no
// pointer events (Safari before 13). The inert attribute in the markup still acts in these
// engines; its property is gone.
const prelude = `(function () {
    var dialog = window.HTMLDialogElement;
    if (dialog) {
        ['show', 'showModal', 'close', 'requestClose', 'open', 'returnValue', 'closedBy'].forEach(function (name) {
            delete dialog.prototype[name];
        });
        delete window.HTMLDialogElement;
    }
    delete HTMLElement.prototype.inert;
    [Element, Document, DocumentFragment].forEach(function (type) { delete type.prototype.replaceChildren; });
    delete window.PointerEvent;
}());`;

// The page's text with `source` run before its first script, allowed by its hash; with
// `withoutWasmKeyword`, its policy also lacks 'wasm-unsafe-eval'. (The WebDriver classic that drives
// WebKit runs no script of its own before the page's.)
export function withFirstScript(html, source, { withoutWasmKeyword = false } = {}) {
    const hash = `'sha256-${createHash('sha256').update(source).digest('base64')}'`;
    const changes = [['script-src ', `script-src ${hash} `], ['<script>', `<script>${source}</script>\n<script>`]];
    if (withoutWasmKeyword) changes.unshift([" 'wasm-unsafe-eval'", '']);
    let changed = html;
    for (const [from, to] of changes) {
        if (!changed.includes(from)) throw new Error(`The page has no ${from} where its text is to change`);
        changed = changed.replace(from, to);
    }
    return changed;
}

// The page's text as such an old browser gets it: the prelude above before its first script, and
// its policy without 'wasm-unsafe-eval', which none of them knows (they run the program translated
// to JavaScript).
export const asOldBrowser = (html) => withFirstScript(html, prelude, { withoutWasmKeyword: true });

// The message as shown: open, its text, where the focus is, and whether a field of the window
// behind it can be reached by the pointer (what the page's centre hit-tests to).
async function messageState(page) {
    return page.evaluate((field) => {
        const dialog = document.getElementById('message');
        const behind = document.querySelector(field).getBoundingClientRect();
        const hit = document.elementFromPoint(behind.left + behind.width / 2, behind.top + behind.height / 2);
        return {
            open: dialog.open === true,
            text: document.getElementById('message-text').textContent,
            focused: document.activeElement ? document.activeElement.id : '',
            focusInDesktop: document.getElementById('desktop').contains(document.activeElement),
            fieldBehindReachable: document.getElementById('desktop').contains(hit),
        };
    }, control(MAIN, 'Text1'));
}

const emptyMass = '请输入所需配制溶液质量!';

// The worked example to the digit; a message, kept modal (the focus stays in it, the pointer
// reaches nothing behind), closed by Escape, by Enter and by its button; About and back; 退出, and
// the calculator started again from nothing and calculating. `problems` are what the page logged.
export async function checkEverything(page) {
    await doWorkedExample(page);
    const texts = await fieldTexts(page);
    for (const [n, text] of Object.entries(workedExample.results)) assert.equal(texts[`Text${n}`], text, `Text${n}`);

    for (const close of ['Escape', 'Enter', 'click']) {
        await fill(page, { 1: '' });
        await page.click(control(MAIN, 'Command1'));
        const shown = await messageState(page);
        assert.deepEqual(shown, { open: true, text: emptyMass, focused: 'message-ok', focusInDesktop: false,
                                  fieldBehindReachable: false }, `the message before ${close}`);
        // Tab and a click on the window behind leave the message where it is.
        await page.keyboard.press('Tab');
        await page.click(control(MAIN, 'Text2')).catch(() => {});
        const kept = await messageState(page);
        assert.equal(kept.open, true);
        assert.equal(kept.focusInDesktop, false, `the focus stays out of the windows behind (${close})`);
        await page.focus('#message-ok');
        if (close === 'click') await page.click('#message-ok');
        else await page.keyboard.press(close);
        await page.waitForFunction(() => !document.getElementById('message').open);
        assert.equal((await messageState(page)).fieldBehindReachable, true, `after ${close}`);
        await fill(page, { 1: workedExample.typed[1] });
    }

    const before = await fieldTexts(page);
    await page.click(menuItem('关于'));
    assert.deepEqual(await visibleWindows(page), [ABOUT]);
    await page.click(control(ABOUT, 'Command1'));
    assert.deepEqual(await visibleWindows(page), [MAIN]);
    assert.deepEqual(await fieldTexts(page), before, 'the fields kept across About');

    await page.click(menuItem('文件'));
    await page.click(menuItem('退出'));
    assert.equal(await hasEnded(page), true);
    const starts = await startsSoFar(page);
    await page.click('#restart');
    await whenAnswering(page, starts + 1);
    assert.ok(Object.values(await fieldTexts(page)).every((text) => text === ''), 'a fresh start has empty fields');
    await doWorkedExample(page);
    assert.equal((await fieldTexts(page)).Text9, workedExample.results[9]);
}

// The page's side of the program's shell: it takes over the windows drawn from the form's tables,
// forwards every click, key and close request to the program, and carries out what the program
// asks (a message, a window shown or hidden, a field read or written, a result announced, the
// end). Decisions stay in the form.
import dialogPolyfill from 'dialog-polyfill';
import { onKey } from './keys.js';
import { incomingText, keepLongTextWhole } from './long_fields.js';
import { MenuBar } from './menu_bar.js';

const MAIN = 0;
let messageBox = null;

// The page's message box, taken over once the page has been read (its script may run before).
export function adoptMessageBox() {
    messageBox = document.getElementById('message');
    // A browser without <dialog> (Safari before 15.4, Firefox before 98) gets the Chrome team's
    // polyfill: the same modal message box, with the windows behind it out of reach of the pointer
    // and the focus, and Escape closing it.
    if (typeof messageBox.showModal !== 'function') {
        document.documentElement.classList.add('dialog-polyfill');
        dialogPolyfill.registerDialog(messageBox);
    }
    document.getElementById('message-ok').addEventListener('click', () => messageBox.close());
}

const isField = (element) => element?.dataset?.field !== undefined;

// The element that last took the focus, known without asking the document (which costs more than
// the rest of a press).
let lastFocused = null;
document.addEventListener('focusin', (event) => {
    lastFocused = event.target;
});
// A field the focus leaves shows its text from the start again (Firefox would leave it scrolled
// to where the caret was).
document.addEventListener('focusout', (event) => {
    if (isField(event.target)) event.target.scrollLeft = 0;
});

export class PageShell {
    // `quorel`: the program's module instance; `desktop`: where its windows are drawn; `onEnd`:
    // what the page does once the program has ended.
    constructor(quorel, desktop, onEnd) {
        this.quorel = quorel;
        this.desktop = desktop;
        this.onEnd = onEnd;
        this.windows = [];
        this.fields = [];
        this.menuBar = null;
        this.ended = false;
        quorel.quorelPage = this;
        // The form fills the main window's fields before it asks for the window.
        this.windows[MAIN] = this.adoptWindow(MAIN);
        // What outlives this shell's windows, all removed together when it ends.
        this.listeners = [];
        this.listen(document, 'keydown', (event) => onKey(this, event), true);
        // Safari has pointer events from 13; before, a tap also gives a mousedown.
        this.listen(document, typeof PointerEvent === 'function' ? 'pointerdown' : 'mousedown', (event) => {
            if (!event.target.closest('[role="menubar"]')) this.menuBar.close();
        }, false);
        this.listen(messageBox, 'close', () => this.onMessageClosed(), false);
        for (const type of ['paste', 'beforeinput']) {
            this.listen(document, type, (event) => {
                if (isField(event.target)) {
                    keepLongTextWhole(event, event.target, incomingText(event), (input, area) => this.replaceField(input, area));
                }
            }, true);
        }
        this.listen(document, 'focusin', () => this.rememberFocus(), false);
    }

    listen(target, type, listener, capture) {
        target.addEventListener(type, listener, capture);
        this.listeners.push([target, type, listener, capture]);
    }

    // A field that another element has taken the place of (long_fields.js).
    replaceField(input, area) {
        this.fields[Number(area.dataset.field)] = area;
        for (const shown of this.windows) {
            if (!shown) continue;
            shown.order = shown.order.map((element) => (element === input ? area : element));
            if (shown.lastFocus === input) shown.lastFocus = area;
        }
    }

    run(command) {
        if (!this.ended) this.quorel._quorel_run(command);
    }

    closeRequested(id) {
        if (!this.ended) this.quorel._quorel_close_requested(id);
    }

    // Takes over a window as drawn (made from its template first, where the page holds one): its
    // close box, its menu bar, every field, and every button with the command the markup gave it.
    adoptWindow(id) {
        if (!document.getElementById(`window-${id}`)) {
            this.desktop.append(this.desktop.querySelector(`template[data-window-template="${id}"]`).content.cloneNode(true));
        }
        const section = document.getElementById(`window-${id}`);
        section.querySelector('.title-bar [data-name="close"]').addEventListener('click', () => this.closeRequested(id));
        const bar = section.querySelector('[role="menubar"]');
        if (bar) {
            this.menuBar = new MenuBar(bar, {
                run: (command) => this.run(command),
                leave: () => {
                    const main = this.windows[MAIN];
                    (main.lastFocus || main.order[0]).focus();
                },
            });
        }
        const client = section.querySelector('.client');
        for (const field of client.querySelectorAll('[data-field]')) this.fields[Number(field.dataset.field)] = field;
        for (const button of client.querySelectorAll('button[data-command]')) {
            const command = Number(button.dataset.command);
            button.addEventListener('click', () => this.run(command));
        }
        const order = [...client.querySelectorAll('[data-tab]')].sort((a, b) => a.dataset.tab - b.dataset.tab);
        // A field someone is typing into before the program has run keeps the focus.
        const lastFocus = order.includes(document.activeElement) ? document.activeElement : order[0];
        return { id, section, title: section.querySelector('h1').textContent, order, lastFocus };
    }

    visibleWindow() {
        return this.windows.find((w) => w && !w.section.hidden);
    }

    messageOpen() {
        return messageBox.open;
    }

    onMessageClosed() {
        const shown = this.visibleWindow();
        if (shown && shown.lastFocus) shown.lastFocus.focus();
        if (!this.ended) this.quorel._quorel_message_dismissed();
    }

    // What the form asks of the page.
    showMessage(owner, text, title) {
        this.rememberFocus();
        document.getElementById('message-title').textContent = title;
        document.getElementById('message-text').textContent = text;
        messageBox.showModal();
        document.getElementById('message-ok').focus();
    }

    createWindow(id) {
        this.windows[id] ??= this.adoptWindow(id);
    }

    // The form creates a window before it asks anything else of it; a page asked anyway says so
    // loudly rather than making one.
    createdWindow(id) {
        const made = this.windows[id];
        if (!made) throw new Error(`The program asked for window ${id} before creating it`);
        return made;
    }

    showWindow(id) {
        const shown = this.createdWindow(id);
        shown.section.hidden = false;
        document.title = shown.title;
        if (shown.lastFocus) shown.lastFocus.focus();
    }

    hideWindow(id) {
        const hidden = this.createdWindow(id);
        if (hidden.section.contains(document.activeElement) && hidden.order.includes(document.activeElement)) {
            hidden.lastFocus = document.activeElement;
        }
        this.menuBar.close();
        hidden.section.hidden = true;
    }

    endProgram() {
        // The form ends nothing while its message is open.
        if (messageBox.open) throw new Error('The program ended while its message was open');
        this.ended = true;
        this.onEnd(this);
    }

    text(field) {
        return this.fields[field].value;
    }

    setText(field, text) {
        const input = this.fields[field];
        input.value = text;
        // A field shows a text wider than itself from its start; one without the focus
        // already does, one with it would show the end, where the caret goes.
        if (input === lastFocused && input === document.activeElement) input.setSelectionRange(0, 0);
    }

    // Said by a screen reader after what it is saying; nothing on the screen changes. A live region
    // is spoken only when its text changes, so the same result again (the same press twice) ends
    // in a no-break space, or loses it, which a screen reader does not say.
    announceResult(field, text) {
        const status = document.getElementById('result-status');
        status.textContent = status.textContent === text ? `${text}\u00a0` : text;
    }

    rememberFocus() {
        const shown = this.visibleWindow();
        if (shown && shown.order.includes(document.activeElement)) shown.lastFocus = document.activeElement;
    }

    dispose() {
        for (const [target, type, listener, capture] of this.listeners) target.removeEventListener(type, listener, capture);
        this.quorel.quorelPage = null;
    }
}

// The keys of the page's windows. Tab walks a window's controls in the form's focus order, Alt with
// a letter and F10 reach the calculator's menu bar, and Enter, Escape and the letters go to the
// program, which decides what they do (the form's key table) and acts. A key that composes text in
// an input method is the input method's.
import { keyOf } from './key_names.js';

const MAIN = 0;

// `shell` is the page's shell (page_shell.js): the program, its windows and its menu bar.
export function onKey(shell, event) {
    if (shell.ended || shell.messageOpen() || event.isComposing) return;
    const shown = shell.visibleWindow();
    if (!shown) return;
    const letter = /^Key[A-Z]$/.test(event.code) ? event.code.slice(3) : '';
    const inMenuBar = event.target.closest('[role="menubar"]');
    if (keyOf(event) === 'Tab' && !event.altKey && !event.ctrlKey && !inMenuBar) {
        // Tab walks the window's controls in the form's focus order, round and round.
        const order = shown.order;
        const at = order.indexOf(document.activeElement);
        const step = event.shiftKey ? -1 : 1;
        const next = at < 0 ? order[0] : order[(at + step + order.length) % order.length];
        next.focus();
        // A field reached by Tab has all its text selected and shows its end, where the
        // selection ends; an input does that by itself.
        if (next instanceof HTMLTextAreaElement) {
            next.select();
            next.scrollLeft = next.scrollWidth;
        }
        event.preventDefault();
    } else if (event.altKey && !event.ctrlKey && letter && shown.id === MAIN) {
        const item = shell.menuBar.itemWithAccessKey(letter);
        if (!item) return;
        event.preventDefault();
        shell.menuBar.choose(item);
    } else if (event.key === 'F10' && shown.id === MAIN) {
        event.preventDefault();
        shell.menuBar.focusFirst();
    } else if (!(inMenuBar && (event.key === 'Enter' || event.key === 'Escape'))) {
        // In the menu bar Enter and Escape are the menu's own (menu_bar.js).
        passKey(shell, shown, event, letter);
    }
}

// Enter, Escape and the letters (by their place on the keyboard, whatever the layout) go to the
// program with every modifier held and the control that has the focus; the program decides and
// acts, and says whether the browser may still act on the key.
function passKey(shell, shown, event, letter) {
    const key = event.key === 'Enter' ? 13 : event.key === 'Escape' ? 27 : letter.charCodeAt(0);
    if (!key) return;
    const focused = document.activeElement;
    const at = shown.order.includes(focused) ? Number(focused.dataset.tab) : -1;
    const flag = (held) => (held ? 1 : 0);
    if (shell.quorel._quorel_key(shown.id, at, key, flag(event.ctrlKey), flag(event.shiftKey),
                                 flag(event.altKey), flag(event.repeat))) {
        event.preventDefault();
    }
}

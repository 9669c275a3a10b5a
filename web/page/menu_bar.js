// The calculator's menu bar as a desktop program's: a click or Enter opens a menu or chooses an
// item; the arrows walk the bar and the open menu; a letter chooses by its access key; Escape
// closes a menu, then leaves the bar; Tab leaves it. Greyed items do nothing.
import { keyOf } from './key_names.js';

export class MenuBar {
    // `run(command)` runs a chosen item's command; `leave()` gives the focus back to the window.
    constructor(bar, { run, leave }) {
        this.items = [...bar.children].map((li) => li.firstElementChild);
        this.openItem = null;
        this.leave = () => {
            this.close();
            leave();
        };
        for (const item of bar.querySelectorAll('[role="menuitem"]')) {
            if (item.getAttribute('aria-haspopup') === 'menu') {
                const menu = item.nextElementSibling;
                item.menu = menu;
                item.addEventListener('click', () => (menu.hidden ? this.open(item) : this.close(item)));
            } else {
                item.addEventListener('click', () => {
                    if (item.getAttribute('aria-disabled') === 'true') return;
                    this.close();
                    if (item.dataset.command !== undefined) run(Number(item.dataset.command));
                });
            }
        }
        bar.addEventListener('keydown', (event) => this.onKey(event));
    }

    // The item on the bar whose access key is `letter`, if any.
    itemWithAccessKey(letter) {
        return this.items.find((item) => item.dataset.accessKey === letter);
    }

    // As Alt with the item's letter: a menu opens, a command on the bar runs.
    choose(item) {
        if (item.menu) this.open(item);
        else item.click();
    }

    focusFirst() {
        this.items[0].focus();
    }

    open(barItem, focusFirst = true) {
        this.close();
        barItem.setAttribute('aria-expanded', 'true');
        barItem.menu.hidden = false;
        this.openItem = barItem;
        (focusFirst ? menuItems(barItem.menu)[0] : barItem).focus();
    }

    close(focusBack) {
        for (const item of this.items) {
            if (item.menu) {
                item.menu.hidden = true;
                item.setAttribute('aria-expanded', 'false');
            }
        }
        this.openItem = null;
        if (focusBack) focusBack.focus();
    }

    onKey(event) {
        const bar = this.items;
        const current = document.activeElement;
        const inMenu = current.closest('[role="menu"]');
        const barIndex = bar.indexOf(inMenu ? this.openItem : current);
        const moveBar = (step) => {
            const next = bar[(barIndex + step + bar.length) % bar.length];
            if (next.menu && inMenu) this.open(next);
            else {
                this.close();
                next.focus();
            }
        };
        switch (keyOf(event)) {
        case 'ArrowRight': moveBar(1); break;
        case 'ArrowLeft': moveBar(-1); break;
        case 'ArrowDown':
        case 'ArrowUp':
            if (inMenu) {
                const items = menuItems(inMenu);
                const step = event.key === 'ArrowDown' ? 1 : -1;
                items[(items.indexOf(current) + step + items.length) % items.length].focus();
            } else if (current.menu) {
                this.open(current);
            }
            break;
        case 'Escape':
            if (inMenu) this.close(this.openItem);
            else this.leave();
            break;
        case 'Tab':
            this.leave();
            break;
        default: {
            const letter = event.key.length === 1 ? event.key.toUpperCase() : '';
            const scope = inMenu ? menuItems(inMenu) : bar;
            const target = letter && !event.ctrlKey && scope.find((item) => item.dataset.accessKey === letter);
            if (!target) return;
            target.click();
        }
        }
        event.preventDefault();
        event.stopPropagation();
    }
}

function menuItems(menu) {
    return [...menu.querySelectorAll('[role="menuitem"]')];
}

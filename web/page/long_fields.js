// WebKit keeps at most 524,288 characters in an <input>: what is typed, pasted or dropped beyond
// them is dropped without a word, and a longer value is cut. A <textarea> keeps any length. Where
// the browser cuts, a field about to take a longer text becomes a one-line textarea first, the same
// field in every other way. (Whether it cuts is asked only then: the question costs milliseconds.)
// Nothing here is needed where an <input> keeps any length; without it, only WebKit cuts.
const INPUT_LIMIT = 524288;
let inputsCut = null;

// A line break in text for a one-line field becomes a space, as a text field makes it.
const oneLine = (text) => text.replace(/\r\n|[\r\n]/g, ' ');

function inputsCutLongText() {
    if (inputsCut === null) {
        const probe = document.createElement('input');
        probe.value = '0'.repeat(INPUT_LIMIT + 1);
        inputsCut = probe.value.length <= INPUT_LIMIT;
    }
    return inputsCut;
}

// A textarea that acts as a one-line field: a single-line text box to assistive technology, no
// line wrapping, Enter makes no new line, and a line break typed, pasted or dropped into it
// becomes a space, as a text field makes it.
function oneLineTextArea(input) {
    const area = document.createElement('textarea');
    for (const { name, value } of input.attributes) if (name !== 'type' && name !== 'value') area.setAttribute(name, value);
    area.setAttribute('role', 'textbox');
    area.setAttribute('aria-multiline', 'false');
    area.rows = 1;
    area.wrap = 'off';
    area.value = input.value;
    area.addEventListener('beforeinput', (event) => {
        if (event.inputType === 'insertLineBreak' || event.inputType === 'insertParagraph') event.preventDefault();
    });
    area.addEventListener('paste', (event) => {
        const text = event.clipboardData.getData('text/plain');
        if (!/[\r\n]/.test(text)) return;
        event.preventDefault();
        document.execCommand('insertText', false, oneLine(text));
    });
    area.addEventListener('input', () => {
        if (!/[\r\n]/.test(area.value)) return;
        const caret = area.selectionEnd;
        area.value = oneLine(area.value);
        area.setSelectionRange(caret, caret);
    });
    input.replaceWith(area);
    return area;
}

// The text an event is about to put into a field: what is pasted, typed or dropped.
export function incomingText(event) {
    if (event.type === 'paste') return event.clipboardData?.getData('text/plain');
    if (event.inputType === 'insertText' || event.inputType === 'insertReplacementText') return event.data;
    // A drop goes where the field's selection is: a text field gives a page no drop position.
    if (event.inputType === 'insertFromDrop') return event.dataTransfer?.getData('text/plain');
    return null;
}

// Text about to go into the field `input`: where it would make the field as long as this browser's
// <input> keeps, the field becomes a textarea, `replaced(input, area)` is told so, and the text
// goes there in place of the selection (a line break becomes a space, as in a text field). Typed
// text reaching the limit may arrive already cut to what fits; pasted and dropped text comes whole.
export function keepLongTextWhole(event, input, text, replaced) {
    if (!(input instanceof HTMLInputElement) || !text) return;
    const { selectionStart: start, selectionEnd: end } = input;
    if (input.value.length - (end - start) + text.length < INPUT_LIMIT || !inputsCutLongText()) return;
    event.preventDefault();
    const area = oneLineTextArea(input);
    replaced(input, area);
    area.focus();
    area.setSelectionRange(start, end);
    document.execCommand('insertText', false, oneLine(text));
}

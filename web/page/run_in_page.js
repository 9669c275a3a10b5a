// Runs a text as a script of the page, which the page's policy allows by its hash (the page allows
// no eval), once, and gives what it defines as window[name]; where the policy refused it, says so.
// readText gives the text, asked for only where it has not run yet.
export async function runInPage(name, what, readText) {
    if (!window[name]) {
        const script = document.createElement('script');
        script.textContent = await readText();
        document.head.append(script);
    }
    if (!window[name]) throw new Error(`${what} did not run`);
    return window[name];
}

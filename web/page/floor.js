// Runs before the program's own script, in the oldest syntax any browser reads: a browser below
// the page's floor (one that lacks what the page is built on) gets the notice that the calculator
// cannot run there, with what it lacks, never a calculator that does not answer. The program's
// script starts only where this found everything. WebAssembly is not asked for: where it is
// missing or refused, the program translated to JavaScript runs.
(function () {
    var root = document.documentElement;
    var needs = [
        // The page's scripts are written for browsers that have JavaScript modules and the
        // language of 2018 (of which this is the last part that browsers brought).
        ['JavaScript modules', function () { return 'noModule' in document.createElement('script'); }],
        ['ECMAScript 2018', function () { return typeof Promise === 'function' && typeof Promise.prototype['finally'] === 'function'; }],
        // The windows' layout is written in custom properties.
        ['CSS var()', function () { return Boolean(window.CSS && CSS.supports) && CSS.supports('color', 'var(--floor)'); }],
        ['Element.closest', function () { return typeof Element.prototype.closest === 'function'; }]
    ];
    var lacking = [];
    for (var i = 0; i < needs.length; ++i) {
        if (!needs[i][1]()) lacking.push(needs[i][0]);
    }
    if (!lacking.length) {
        root.setAttribute('data-floor', 'met');
        return;
    }
    // Run from the page's head, it says so once the page has been read.
    function say() {
        var said = document.getElementById('unavailable-lacking');
        said.textContent = said.getAttribute('data-lacking') + lacking.join(', ');
        document.getElementById('desktop').hidden = true;
        document.getElementById('unavailable').hidden = false;
    }
    if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', say);
    else say();
}());

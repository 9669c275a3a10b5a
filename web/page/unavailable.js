// Where the program cannot run, rather than leave a calculator drawn that never answers, the page
// says it cannot run here, and what failed.
export function sayUnavailable(error) {
    document.getElementById('desktop').hidden = true;
    document.getElementById('unavailable-lacking').textContent = String(error);
    document.getElementById('unavailable').hidden = false;
}

// Where the program cannot run, rather than leave a calculator drawn that never answers, the page
// says it cannot run here, and what failed, once its notice has arrived.
import { pageRead } from './page_read.js';

export async function sayUnavailable(error) {
    await pageRead();
    document.getElementById('desktop').hidden = true;
    document.getElementById('unavailable-lacking').textContent = String(error);
    document.getElementById('unavailable').hidden = false;
}

// Inflates the translated program that Quorel.html carries deflated (raw DEFLATE). Imported by
// face.js only where it is needed (import()), not with the page's script: fflate builds its tables
// as it is evaluated, which on a slow phone takes longer than the rest of the page's script. Only
// inflateSync is taken from it, so that the bundle carries none of the rest of fflate.
export { inflateSync } from 'fflate';

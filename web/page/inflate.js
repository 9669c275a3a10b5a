// Inflates the translated program that Quorel.html carries deflated (raw DEFLATE). Required by
// face.js where it is needed, rather than imported: fflate builds its tables as it is evaluated,
// which on a slow phone takes longer than the rest of the page's script, and a required module is
// evaluated on its first call.
export { inflateSync } from 'fflate';

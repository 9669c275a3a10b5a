// Writes the Quorel site: a folder that any static web server can serve as it is, at any path. It
// holds the page as index.html (with its manifest and icon linked, and a policy that also lets it
// take its manifest, icons, service worker and program from its own origin), the page's script and
// the program as files of their own (the WebAssembly, compiled while it arrives, and the same
// program translated to JavaScript, fetched only by a browser that refuses WebAssembly), the web
// app manifest, the icons made from the program's icon, and the service worker that keeps this
// release for offline starts.
import { createHash } from 'node:crypto';
import { mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { deflateSync } from 'node:zlib';

const sha256 = (bytes) => createHash('sha256').update(bytes).digest('base64');

// The icon picture of an XPM file: its width, height, palette (RGB) and a palette index a pixel.
function readXpm(source) {
    const strings = [...source.matchAll(/"([^"]*)"/g)].map((m) => m[1]);
    const [width, height, colours, perPixel] = strings[0].trim().split(/\s+/).map(Number);
    const keys = [];
    const palette = [];
    for (const line of strings.slice(1, 1 + colours)) {
        const colour = /\bc\s+#([0-9a-fA-F]{6})\b/.exec(line.slice(perPixel));
        if (!colour) throw new Error(`make_site.mjs: an icon colour must be #RRGGBB: ${line}`);
        keys.push(line.slice(0, perPixel));
        palette.push([0, 2, 4].map((i) => parseInt(colour[1].slice(i, i + 2), 16)));
    }
    const pixels = strings.slice(1 + colours, 1 + colours + height).map((row) =>
        Array.from({ length: width }, (_, x) => keys.indexOf(row.slice(x * perPixel, (x + 1) * perPixel))));
    if (pixels.length !== height || pixels.some((row) => row.includes(-1))) throw new Error('make_site.mjs: a broken icon');
    return { width, height, palette, pixels };
}

const crcTable = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
});
function crc32(bytes) {
    let c = 0xffffffff;
    for (const byte of bytes) c = crcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
    const body = Buffer.concat([Buffer.from(type, 'latin1'), data]);
    const length = Buffer.alloc(4);
    length.writeUInt32BE(data.length);
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(crc32(body));
    return Buffer.concat([length, body, crc]);
}

// The icon at `size` pixels: each of its pixels a clean square of `scale` pixels, centred on a
// ground of `ground` (RGB) where it does not fill the size.
function iconPng(icon, scale, size, ground) {
    const palette = [...icon.palette, ground];
    const groundIndex = palette.length - 1;
    const offset = (size - icon.width * scale) / 2;
    if (!Number.isInteger(offset) || offset < 0) throw new Error(`make_site.mjs: no ${size} px icon at ${scale}x`);
    const rows = [];
    for (let y = 0; y < size; ++y) {
        const row = Buffer.alloc(size + 1); // filter byte 0, then one palette index a pixel
        for (let x = 0; x < size; ++x) {
            const [ix, iy] = [Math.floor((x - offset) / scale), Math.floor((y - offset) / scale)];
            const inside = x >= offset && y >= offset && ix < icon.width && iy < icon.height;
            row[x + 1] = inside ? icon.pixels[iy][ix] : groundIndex;
        }
        rows.push(row);
    }
    const header = Buffer.alloc(13);
    header.writeUInt32BE(size, 0);
    header.writeUInt32BE(size, 4);
    header.set([8, 3, 0, 0, 0], 8); // 8 bits, palette, deflate, adaptive filtering, no interlace
    return Buffer.concat([
        Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
        chunk('IHDR', header),
        chunk('PLTE', Buffer.from(palette.flat())),
        chunk('IDAT', deflateSync(Buffer.concat(rows), { level: 9 })),
        chunk('IEND', Buffer.alloc(0)),
    ]);
}

const rgb = (hex) => [0, 2, 4].map((i) => parseInt(hex.slice(1 + i, 3 + i), 16));

// The width and height of a PNG file, from its header.
function pngSize(bytes) {
    if (bytes.toString('latin1', 12, 16) !== 'IHDR') throw new Error('make_site.mjs: a screenshot must be a PNG file');
    return { width: bytes.readUInt32BE(16), height: bytes.readUInt32BE(20) };
}

// site: the folder; page: index.html's text; facts: web/site.json (the name, short name, colours
// and files of the site); files: the page's script and the program's files by name (the
// WebAssembly, and the program translated to JavaScript); description: what the program is, in a
// sentence; root: the source folder, where the screenshots are; iconSource: the XPM's text;
// workerSource: the service worker's source; lowered(code, define): what writes a script in the
// syntax of the oldest browsers the site serves, with the values `define` names given to it.
export function writeSite(site, { page, facts, files, description, root, iconSource, workerSource, lowered }) {
    rmSync(site, { recursive: true, force: true });
    mkdirSync(site, { recursive: true });
    const icon = readXpm(iconSource);
    const ground = rgb(facts.colours.background);
    // Each icon is drawn with each of the picture's pixels a square of `scale` pixels; one with a
    // purpose is in the manifest, one with a link is linked from the page. The maskable icon keeps
    // the picture inside the circle every mask leaves whole.
    const icons = Object.fromEntries(facts.icons.map(({ file, scale, size }) => [file, iconPng(icon, scale, size, ground)]));
    // Shown by an install dialog, online: the worker does not keep them for offline starts.
    const pictures = facts.screenshots.map(({ file, formFactor, picture }) => {
        const bytes = readFileSync(join(root, picture));
        return { file, formFactor, bytes, ...pngSize(bytes) };
    });
    const manifest = `${JSON.stringify({
        name: facts.name,
        short_name: facts.shortName,
        description,
        lang: 'zh-CN',
        dir: 'ltr',
        start_url: './',
        scope: './',
        display: 'standalone',
        theme_color: facts.colours.theme,
        background_color: facts.colours.background,
        icons: facts.icons.filter(({ purpose }) => purpose).map(({ file, size, purpose }) =>
            ({ src: file, sizes: `${size}x${size}`, type: 'image/png', purpose })),
        screenshots: pictures.map(({ file, formFactor, width, height }) =>
            ({ src: file, sizes: `${width}x${height}`, type: 'image/png', form_factor: formFactor, label: description })),
    }, null, 2)}\n`;
    // The folder itself stands for its page: a start opens the folder, not the page by name.
    const kept = { './': Buffer.from(page), [facts.manifest]: Buffer.from(manifest), ...files, ...icons };
    const hashes = Object.fromEntries(Object.entries(kept).map(([path, bytes]) => [path, sha256(bytes)]));
    const release = createHash('sha256').update(JSON.stringify(hashes)).digest('hex').slice(0, 16);
    for (const [path, bytes] of Object.entries(kept)) writeFileSync(join(site, path === './' ? facts.page : path), bytes);
    writeFileSync(join(site, facts.worker), lowered(workerSource, {
        SITE_RELEASE: JSON.stringify(release), SITE_FILES: JSON.stringify(hashes), SITE_PAGE: JSON.stringify(facts.page),
    }));
    for (const { file, bytes } of pictures) writeFileSync(join(site, file), bytes);
    return release;
}

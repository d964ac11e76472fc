// Reads the headless display's pictures: 8-bit indexed PNGs.
import { readFileSync } from 'node:fs';
import { inflateSync } from 'node:zlib';

function paeth(a, b, c) {
    const p = a + b - c;
    const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Undoes the per-row filters of one byte per pixel.
function unfilter(data, width, height) {
    const pixels = new Uint8Array(width * height);
    for (let y = 0; y < height; y++) {
        const filter = data[y * (width + 1)];
        for (let x = 0; x < width; x++) {
            const raw = data[y * (width + 1) + 1 + x];
            const a = x > 0 ? pixels[y * width + x - 1] : 0;
            const b = y > 0 ? pixels[(y - 1) * width + x] : 0;
            const c = x > 0 && y > 0 ? pixels[(y - 1) * width + x - 1] : 0;
            const predicted = [0, a, b, (a + b) >> 1, paeth(a, b, c)][filter];
            if (predicted === undefined)
                throw new Error(`unknown PNG filter ${filter}`);
            pixels[y * width + x] = (raw + predicted) & 0xFF;
        }
    }
    return pixels;
}

// The picture as RGB bytes, three a pixel.
export function readIndexedPng(path) {
    const file = readFileSync(path);
    let offset = 8, width = 0, height = 0, palette = null;
    const compressed = [];
    while (offset < file.length) {
        const length = file.readUInt32BE(offset);
        const type = file.toString('latin1', offset + 4, offset + 8);
        const body = file.subarray(offset + 8, offset + 8 + length);
        if (type === 'IHDR') {
            width = body.readUInt32BE(0);
            height = body.readUInt32BE(4);
            if (body[8] !== 8 || body[9] !== 3 || body[12] !== 0)
                throw new Error(`${path}: not an 8-bit indexed PNG without interlace`);
        } else if (type === 'PLTE') {
            palette = body;
        } else if (type === 'IDAT') {
            compressed.push(body);
        }
        offset += 12 + length;
    }
    const indices = unfilter(inflateSync(Buffer.concat(compressed)), width, height);
    const rgb = new Uint8Array(width * height * 3);
    indices.forEach((index, i) => rgb.set(palette.subarray(index * 3, index * 3 + 3), i * 3));
    return { width, height, rgb };
}

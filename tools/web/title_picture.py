"""The title screen's picture for the web page, read from an indexed PNG.

The page draws it before the program has started, so that the title is on
the screen as soon as the page is read. Encoded for a decoder that runs
once, unoptimised, in the page's first script: the 16 palette entries as
RGB, then each row either as 255 (the same as the row above) or as its
count of runs that are not colour 0, each run as the colour-0 pixels
before it, its length (one byte under 128, else two: the low seven bits
with the top bit set, then the rest) and its colour index.
"""
import struct
import zlib

WIDTH, HEIGHT = 640, 480
SAME_ROW = 255


def read_indexed_png(data):
    """The palette (RGB bytes) and the rows (one byte a pixel) of an
    8-bit indexed, non-interlaced PNG."""
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise ValueError('not a PNG')
    at, header, palette, compressed = 8, None, b'', b''
    while at < len(data):
        length, kind = struct.unpack('>I4s', data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b'IHDR':
            header = struct.unpack('>IIBBBBB', body)
        elif kind == b'PLTE':
            palette = body
        elif kind == b'IDAT':
            compressed += body
        at += 12 + length
    if header is None or header[2:5] != (8, 3, 0) or header[6] != 0:
        raise ValueError('not an 8-bit indexed, non-interlaced PNG')
    width, height = header[0], header[1]
    return width, height, palette, unfilter(zlib.decompress(compressed), width, height)


def unfilter(raw, width, height):
    rows, above = [], bytearray(width)
    for y in range(height):
        start = y * (width + 1)
        kind, row = raw[start], bytearray(raw[start + 1:start + 1 + width])
        for x in range(width):
            left = row[x - 1] if x > 0 else 0
            corner = above[x - 1] if x > 0 else 0
            row[x] = (row[x] + predict(kind, left, above[x], corner)) & 0xFF
        rows.append(bytes(row))
        above = row
    return rows


def predict(kind, left, above, corner):
    if kind == 0:
        return 0
    if kind == 1:
        return left
    if kind == 2:
        return above
    if kind == 3:
        return (left + above) // 2
    if kind == 4:
        guess = left + above - corner
        near = min((abs(guess - left), 0, left), (abs(guess - above), 1, above), (abs(guess - corner), 2, corner))
        return near[2]
    raise ValueError(f'unknown PNG filter {kind}')


def number(value):
    return bytes([value]) if value < 128 else bytes([value & 0x7F | 0x80, value >> 7])


def runs(row):
    """(pixels of colour 0 before, length, colour) of each run of another colour."""
    found, x, gap_start = [], 0, 0
    while x < len(row):
        end = x
        while end < len(row) and row[end] == row[x]:
            end += 1
        if row[x] != 0:
            found.append((x - gap_start, end - x, row[x]))
            gap_start = end
        x = end
    return found


def encode(png):
    width, height, palette, rows = read_indexed_png(png)
    if (width, height) != (WIDTH, HEIGHT) or len(palette) < 48:
        raise ValueError(f'the title picture must be {WIDTH}x{HEIGHT} with 16 colours')
    out = bytearray(palette[:48])
    for y, row in enumerate(rows):
        if max(row) > 15:
            raise ValueError(f'row {y} has a colour beyond the 16')
        if y > 0 and row == rows[y - 1]:
            out.append(SAME_ROW)
            continue
        row_runs = runs(row)
        if len(row_runs) >= SAME_ROW:
            raise ValueError(f'row {y} has too many runs to encode')
        out.append(len(row_runs))
        for gap, length, colour in row_runs:
            out += number(gap) + number(length) + bytes([colour])
    return bytes(out)

"""The picture files of res/ as the tests read them, apart from the
program's own reading of them."""

import struct


def bmp_pixels(path):
    """Rows top first, each a list of booleans (True: white), from the file."""
    data = open(path, "rb").read()
    offset, = struct.unpack_from("<I", data, 10)
    width, height = struct.unpack_from("<ii", data, 18)
    palette = [data[54 + 4 * k:54 + 4 * k + 3] for k in range(2)]
    row_bytes = (width + 31) // 32 * 4
    rows = []
    for stored in range(height):
        row = data[offset + stored * row_bytes:offset + (stored + 1) * row_bytes]
        rows.append([palette[(row[x // 8] >> (7 - x % 8)) & 1] == b"\xff\xff\xff" for x in range(width)])
    rows.reverse()  # stored bottom row first
    return width, height, rows

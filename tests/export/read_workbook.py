#!/usr/bin/python3
"""Reads a workbook with olefile and xlrd (readers written elsewhere) and prints what they see, one
fact a line, for the export tests to compare with what they wrote.

    read_workbook.py FILE [--summary] [--records] [--container]

Lines: container facts (file size, streams, the Workbook stream's size and the sum of its BIFF
records; with --records every record's id and body in hex), then the sheet: name, merged ranges,
column widths, row heights and, unless --summary, every cell with its value and format. With
--container only the container is read, and the stream's CRC-32 printed."""
import struct
import sys
import zlib

import olefile
import xlrd


def colour(book, index):
    rgb = book.colour_map.get(index)
    return "auto" if rgb is None else "%02X%02X%02X" % rgb


def container(path, records):
    with open(path, "rb") as f:
        print("file_size", len(f.read()))
    ole = olefile.OleFileIO(path)
    print("streams", ",".join("/".join(entry) for entry in ole.listdir()))
    data = ole.openstream("Workbook").read()
    print("stream_size", ole.get_size("Workbook"), len(data))
    print("stream_crc32", "%08X" % zlib.crc32(data))
    offset, counts, last = 0, {}, None
    while offset + 4 <= len(data):
        rid, length = struct.unpack_from("<HH", data, offset)
        counts[rid] = counts.get(rid, 0) + 1
        if records:
            print("record %04X %s" % (rid, data[offset + 4:offset + 4 + length].hex().upper()))
        last = rid
        offset += 4 + length
    print("records_end", offset, "last", "%04X" % (last or 0))
    print("records", " ".join("%04X=%d" % (rid, n) for rid, n in sorted(counts.items())))
    ole.close()


def cell_line(book, sheet, r, c):
    cell = sheet.cell(r, c)
    kind = xlrd.sheet.ctype_text.get(cell.ctype, str(cell.ctype))
    value = cell.value
    if cell.ctype == xlrd.XL_CELL_NUMBER or cell.ctype == xlrd.XL_CELL_DATE:
        value = repr(float(value))
    elif cell.ctype == xlrd.XL_CELL_BOOLEAN:
        value = str(int(value))
    print("cell", r, c, kind, value)
    xf = book.xf_list[cell.xf_index]
    font = book.font_list[xf.font_index]
    b = xf.border
    print("format", r, c,
          "numfmt=%s" % book.format_map[xf.format_key].format_str,
          "font=%s" % font.name, "height=%d" % font.height,
          "weight=%d" % font.weight,
          "italic=%d" % font.italic, "underline=%d" % font.underline_type,
          "struck=%d" % font.struck_out, "charset=%d" % font.character_set,
          "colour=%s" % colour(book, font.colour_index),
          "align=%d" % xf.alignment.hor_align, "wrap=%d" % xf.alignment.text_wrapped,
          "lines=%d,%d,%d,%d" % (b.left_line_style, b.top_line_style, b.right_line_style,
                                 b.bottom_line_style),
          "linecolours=%s,%s,%s,%s" % (colour(book, b.left_colour_index),
                                       colour(book, b.top_colour_index),
                                       colour(book, b.right_colour_index),
                                       colour(book, b.bottom_colour_index)),
          "fill=%d:%s" % (xf.background.fill_pattern,
                          colour(book, xf.background.pattern_colour_index)))


def workbook(path, summary):
    book = xlrd.open_workbook(path, formatting_info=True)
    print("sheets", book.nsheets)
    sheet = book.sheet_by_index(0)
    print("sheet", sheet.name)
    print("size", sheet.nrows, sheet.ncols)
    for rlo, rhi, clo, chi in sheet.merged_cells:
        print("merged", rlo, rhi - 1, clo, chi - 1)
    for c, info in sorted(sheet.colinfo_map.items()):
        print("width", c, info.width)
    for r, info in sorted(sheet.rowinfo_map.items()):
        print("height", r, info.height)
    if summary:
        return
    for r in range(sheet.nrows):
        for c in range(sheet.ncols):
            cell_line(book, sheet, r, c)


def main():
    options = sys.argv[2:]
    container(sys.argv[1], "--records" in options)
    if "--container" not in options:
        workbook(sys.argv[1], "--summary" in options)


if __name__ == "__main__":
    main()

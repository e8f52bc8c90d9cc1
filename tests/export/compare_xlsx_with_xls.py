#!/usr/bin/python3
"""Compares an Excel 2007+ workbook, read with openpyxl, with an Excel 97-2003 workbook of the same
grid, read with xlrd (readers written elsewhere): the sheet's name and size, merged ranges, column
widths (to the pixel), row heights, and every cell's value (a number to the 16 significant digits
the newer writer prints), number format, font (face, size, bold, italic, underline, strike-out,
colour), alignment, borders and fill.
Prints one line per difference and the number of cells compared; exits 1 when anything differs.

    compare_xlsx_with_xls.py BOOK.xls BOOK.xlsx
    compare_xlsx_with_xls.py --size BOOK.xlsx      # prints "size ROWS COLUMNS" and the last row
    compare_xlsx_with_xls.py --facts BOOK.xlsx     # size, custom widths and heights, page set-up
"""
import sys

import openpyxl
import xlrd
from openpyxl.styles.numbers import BUILTIN_FORMATS_REVERSE
from openpyxl.utils.datetime import to_excel

XLS_ALIGN = {0: "general", 1: "left", 2: "center", 3: "right"}
XLS_VERTICAL = {0: "top", 1: "center", 2: "bottom"}
XLS_LINE = {0: None, 1: "thin", 2: "medium", 5: "thick"}
XLS_UNDERLINE = {0: None, 1: "single"}


def xls_colour(book, index):
    rgb = book.colour_map.get(index)
    return "000000" if rgb is None else "%02X%02X%02X" % rgb


def xlsx_colour(colour):
    """An RGB colour as six hex digits; no colour, or the theme's, is automatic: black."""
    if colour is None or colour.type != "rgb" or not isinstance(colour.rgb, str):
        return "000000"
    return colour.rgb[-6:].upper()


def xls_facts(path):
    book = xlrd.open_workbook(path, formatting_info=True)
    sheet = book.sheet_by_index(0)
    facts = {"name": sheet.name, "size": (sheet.nrows, sheet.ncols),
             "merged": sorted((r0, r1 - 1, c0, c1 - 1) for r0, r1, c0, c1 in sheet.merged_cells),
             "widths": {c: round(i.width / 256, 4) for c, i in sheet.colinfo_map.items()},
             "heights": {r: i.height / 20 for r, i in sheet.rowinfo_map.items()}, "cells": {}}
    for r in range(sheet.nrows):
        for c in range(sheet.ncols):
            cell = sheet.cell(r, c)
            if cell.ctype in (xlrd.XL_CELL_NUMBER, xlrd.XL_CELL_DATE):
                value = ("number", float(cell.value))
            elif cell.ctype == xlrd.XL_CELL_TEXT:
                value = ("text", cell.value)
            elif cell.ctype == xlrd.XL_CELL_BOOLEAN:
                value = ("bool", bool(cell.value))
            else:
                value = ("empty",)
            xf = book.xf_list[cell.xf_index]
            font = book.font_list[xf.font_index]
            b = xf.border
            fill = (xls_colour(book, xf.background.pattern_colour_index)
                    if xf.background.fill_pattern == 1 else None)
            facts["cells"][(r, c)] = {
                "value": value, "numfmt": xf.format_key,
                "font": (font.name, font.height / 20, font.weight >= 700, bool(font.italic),
                         XLS_UNDERLINE.get(font.underline_type), bool(font.struck_out),
                         xls_colour(book, font.colour_index)),
                "align": (XLS_ALIGN[xf.alignment.hor_align],
                          XLS_VERTICAL[xf.alignment.vert_align], bool(xf.alignment.text_wrapped)),
                "borders": tuple((XLS_LINE[style], xls_colour(book, colour) if style else None)
                                 for style, colour in ((b.left_line_style, b.left_colour_index),
                                                       (b.top_line_style, b.top_colour_index),
                                                       (b.right_line_style, b.right_colour_index),
                                                       (b.bottom_line_style, b.bottom_colour_index))),
                "fill": fill}
    return facts


def xlsx_facts(path, rows, columns):
    book = openpyxl.load_workbook(path)
    sheet = book.worksheets[0]
    facts = {"name": sheet.title, "size": (sheet.max_row, sheet.max_column),
             "merged": sorted((m.min_row - 1, m.max_row - 1, m.min_col - 1, m.max_col - 1)
                              for m in sheet.merged_cells.ranges),
             "widths": {}, "heights": {}, "cells": {}}
    for letter, dimension in sheet.column_dimensions.items():
        if dimension.customWidth:
            for c in range(dimension.min - 1, dimension.max):
                facts["widths"][c] = round(dimension.width, 4)
    for r, dimension in sheet.row_dimensions.items():
        if dimension.customHeight:
            facts["heights"][r - 1] = dimension.height
    for r in range(rows):
        for c in range(columns):
            cell = sheet.cell(row=r + 1, column=c + 1)
            v = cell.value
            if v is None or v == "":
                value = ("empty",)
            elif isinstance(v, bool):
                value = ("bool", v)
            elif isinstance(v, (int, float)):
                value = ("number", float(v))
            elif isinstance(v, str):
                value = ("text", v)
            else:  # a date or time, as its day number
                value = ("number", float(to_excel(v)))
            font = cell.font
            borders = []
            for side in (cell.border.left, cell.border.top, cell.border.right, cell.border.bottom):
                borders.append((side.style, xlsx_colour(side.color) if side.style else None))
            fill = xlsx_colour(cell.fill.fgColor) if cell.fill.fill_type == "solid" else None
            facts["cells"][(r, c)] = {
                "value": value, "numfmt": BUILTIN_FORMATS_REVERSE.get(cell.number_format, -1),
                "font": (font.name, float(font.sz), bool(font.b), bool(font.i), font.u,
                         bool(font.strike), xlsx_colour(font.color)),
                "align": (cell.alignment.horizontal or "general",
                          cell.alignment.vertical or "bottom", bool(cell.alignment.wrap_text)),
                "borders": tuple(borders), "fill": fill}
    return facts


def same_value(xls_value, xlsx_value):
    """The newer workbook's writer prints a number with 16 significant digits, so a value that
    needs all 17 (an average) comes back as the nearest 16-digit decimal."""
    if xls_value == xlsx_value:
        return True
    return (xls_value[0] == xlsx_value[0] == "number"
            and float("%.16g" % xls_value[1]) == xlsx_value[1])


def close(a, b, tolerance):
    return a == b or (isinstance(a, float) and isinstance(b, float) and abs(a - b) <= tolerance)


def compare(xls_path, xlsx_path):
    old = xls_facts(xls_path)
    new = xlsx_facts(xlsx_path, *old["size"])
    differences = []
    for key in ("name", "size", "merged"):
        if old[key] != new[key]:
            differences.append("%s: xls %r, xlsx %r" % (key, old[key], new[key]))
    # The newer format keeps widths to the pixel, a seventh of a character.
    for key, tolerance in (("widths", 1 / 7), ("heights", 0)):
        if old[key].keys() != new[key].keys() or not all(
                close(old[key][i], new[key][i], tolerance) for i in old[key]):
            differences.append("%s: xls %r, xlsx %r" % (key, old[key], new[key]))
    # openpyxl gives the cells of a merged block after the first no format of their own, so only
    # their values are compared.
    covered = {(r, c) for r0, r1, c0, c1 in new["merged"] for r in range(r0, r1 + 1)
               for c in range(c0, c1 + 1) if (r, c) != (r0, c0)}
    for position, cell in sorted(old["cells"].items()):
        other = new["cells"][position]
        for aspect in ("value",) if position in covered else cell:
            if (cell[aspect] != other[aspect]
                    if aspect != "value" else not same_value(cell[aspect], other[aspect])):
                differences.append("cell %d,%d %s: xls %r, xlsx %r"
                                   % (*position, aspect, cell[aspect], other[aspect]))
    for line in differences:
        print(line)
    print("compared", len(old["cells"]), "cells")
    return 1 if differences else 0


def size(path):
    sheet = openpyxl.load_workbook(path, read_only=True).worksheets[0]
    print("size", sheet.max_row, sheet.max_column)
    last = next(sheet.iter_rows(min_row=sheet.max_row, max_row=sheet.max_row, values_only=True))
    print("last", " ".join(str(v) for v in last))
    return 0


def facts(path):
    sheet = openpyxl.load_workbook(path).worksheets[0]
    print("size", sheet.max_row, sheet.max_column)
    for letter, dimension in sorted(sheet.column_dimensions.items(), key=lambda d: d[1].min):
        if dimension.customWidth:
            print("width", dimension.min - 1, dimension.width)
    for r, dimension in sorted(sheet.row_dimensions.items()):
        if dimension.customHeight:
            print("height", r - 1, dimension.height)
    setup = sheet.page_setup
    fit = sheet.sheet_properties.pageSetUpPr
    print("print", setup.orientation, "paper", setup.paperSize,
          "fit", fit.fitToPage if fit is not None else None,
          "wide", 1 if setup.fitToWidth is None else setup.fitToWidth,
          "tall", 1 if setup.fitToHeight is None else setup.fitToHeight,
          "titles", sheet.print_title_rows,
          "footer", "%s|%s" % (sheet.oddFooter.left.text, sheet.oddFooter.right.text))
    return 0


if __name__ == "__main__":
    modes = {"--size": size, "--facts": facts}
    sys.exit(modes[sys.argv[1]](sys.argv[2]) if sys.argv[1] in modes
             else compare(sys.argv[1], sys.argv[2]))

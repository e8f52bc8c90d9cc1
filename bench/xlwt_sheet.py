#!/usr/bin/python3
"""The peer of the csv2xls benchmark: the same CSV written cell by cell with xlwt, numbers as
numbers and every other field as text, with one column width per column.

    xlwt_sheet.py IN.csv OUT.xls"""
import csv
import re
import sys

import xlwt

PLAIN_DECIMAL = re.compile(r"-?(0|[1-9][0-9]*)(\.[0-9]+)?\Z")


def main():
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("Sheet1")
    with open(sys.argv[1], encoding="utf-8", newline="") as source:
        for r, record in enumerate(csv.reader(source)):
            for c, field in enumerate(record):
                if field:
                    sheet.write(r, c, float(field) if PLAIN_DECIMAL.match(field) else field)
    for c in range(13):
        sheet.col(c).width = 2342
    book.save(sys.argv[2])


if __name__ == "__main__":
    main()

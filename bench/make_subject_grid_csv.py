#!/usr/bin/python3
"""Writes a CSV shaped like an exported subject grid: ROWS rows of a 90-character Cyrillic school
name, a 30-character type name, a candidate count and ten band percentages with four decimals.

    make_subject_grid_csv.py ROWS OUT.csv"""
import random
import sys

WORDS = ["загальноосвітня", "школа", "ліцей", "гімназія", "навчально-виховний", "комплекс",
         "Вінницької", "міської", "ради", "імені", "Тараса", "Шевченка", "І-ІІІ", "ступенів",
         "спеціалізована", "з", "поглибленим", "вивченням", "іноземних", "мов"]
TYPES = ["загальноосвітній навчальний заклад", "спеціалізована школа", "ліцей", "гімназія",
         "навчально-виховний комплекс"]


def text_of(length, words, rng):
    text = ""
    while len(text) < length:
        text += rng.choice(words) + " "
    return text[:length].strip().ljust(length, "я")


def main():
    rows, path = int(sys.argv[1]), sys.argv[2]
    rng = random.Random(2010)
    with open(path, "w", encoding="utf-8", newline="") as out:
        for _ in range(rows):
            fields = ['"%s"' % text_of(90, WORDS, rng), '"%s"' % text_of(30, TYPES, rng),
                      str(rng.randint(1, 400))]
            fields += ["%.4f" % (rng.random() * 100) for _ in range(10)]
            out.write(",".join(fields) + "\r\n")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes a year of the public per-candidate result files with made-up candidates, in the layout
of 2019: 126 columns, semicolons, texts in double quotes, the bare word null for an empty cell,
decimal commas, Windows-1251, CRLF.

    make_open_data_csv.py ROWS TERRITORIES.csv OUT.csv

TERRITORIES.csv is the territory table as kord-dump prints it (RecId,ID,ParentID,TerName): the
schools lie in its districts, so that the import finds them all. About 1,500 bytes a row, as the
real files have; the same rows on every run.
"""
import random
import sys

SUBJECTS = ["Ukr", "hist", "math", "phys", "chem", "bio", "geo", "eng", "fra", "deu", "spa"]
TAKEN = [0.98, 0.6, 0.55, 0.2, 0.15, 0.4, 0.3, 0.3, 0.01, 0.04, 0.002]
TYPES = ["середня загальноосвітня школа", "гімназія", "ліцей", "колегіум",
         "навчально-виховний комплекс", "спеціалізована школа", "навчально-виховне об'єднання",
         "професійний ліцей відповідного профілю"]


def columns():
    names = ["OUTID", "Birth", "SEXTYPENAME", "REGNAME", "AREANAME", "TERNAME", "REGTYPENAME",
             "TerTypeName", "ClassProfileNAME", "ClassLangName", "EONAME", "EOTYPENAME",
             "EORegName", "EOAreaName", "EOTerName", "EOParent"]
    for subject in SUBJECTS:
        if subject in ("eng", "fra", "deu", "spa"):
            names += [f"{subject}{s}" for s in ("Test", "TestStatus", "Ball100", "Ball12",
                                                "DPALevel", "Ball")]
        else:
            extra = ["AdaptScale"] if subject == "Ukr" else []
            lang = [] if subject == "Ukr" else ["Lang"]
            names += [f"{subject}{s}" for s in ["Test"] + lang + ["TestStatus", "Ball100",
                                                                  "Ball12", "Ball"] + extra]
        names += [f"{subject}{s}" for s in ("PTName", "PTRegName", "PTAreaName", "PTTerName")]
    return names


def quoted(text):
    return '"' + text.replace('"', '""') + '"'


def main():
    rows, territories_file, out_file = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    rng = random.Random(2019)
    regions, districts = {}, []
    with open(territories_file, encoding="utf-8") as territories:
        next(territories)
        for line in territories:
            _, code, parent, name = line.rstrip("\r\n").split(",", 3)
            if parent == "0000000000":
                regions[code] = name
            elif parent:
                districts.append((parent, name))
    schools = []
    for n in range(12000):
        region, district = districts[n % len(districts)]
        kind = TYPES[rng.randrange(len(TYPES))]
        name = (f"{kind.capitalize()} І-ІІІ ступенів №{n // len(districts) + 1} "
                f"{district.split()[0]} \"Надія\"")
        schools.append((regions[region], district, name, kind, 140 + rng.random() * 30))
    header = columns()
    assert len(header) == 126, len(header)
    with open(out_file, "w", encoding="cp1251", newline="") as out:
        out.write(";".join(quoted(c) for c in header) + "\r\n")
        for row in range(rows):
            region, district, name, kind, mean = schools[rng.randrange(len(schools))]
            no_school = rng.random() < 0.12
            fields = [quoted(f"{row:08x}-2019-cafe-0000-{row:012x}"), str(2001 + row % 3),
                      quoted("жіноча" if row % 2 else "чоловіча"), quoted(region),
                      quoted(district), quoted("Тестове селище"),
                      quoted("Випускник минулих років" if no_school else
                             "Випускник закладу загальної середньої освіти 2019 року"),
                      quoted("місто"), quoted("Універсальний"), quoted("українська")]
            if no_school:
                fields += ["null"] * 6
            else:
                fields += [quoted(name), quoted(kind), quoted(region), quoted(district),
                           quoted("Тестове селище"),
                           quoted(f"Відділ освіти {district.split()[0]} державної адміністрації")]
            for subject, taken in zip(SUBJECTS, TAKEN):
                foreign = subject in ("eng", "fra", "deu", "spa")
                if rng.random() >= taken:
                    fields += ["null"] * 10  # six of the test, four of where it was sat
                    continue
                score = min(200.0, max(100.0, round(rng.gauss(mean, 20) * 2) / 2))
                status, ball = "Зараховано", f"{score:.1f}".replace(".", ",")
                if rng.random() < 0.08:
                    status, ball = "Не подолав поріг", "0,0"
                test = quoted(f"{subject} — тест")
                values = [test] + ([] if subject == "Ukr" or foreign else [quoted("українська")])
                values += [quoted(status), ball, str(int(score) // 17), str(int(score) // 3)]
                if foreign:
                    values.insert(4, quoted("B1"))
                if subject == "Ukr":
                    values.append("null")
                fields += values + [quoted(f"Пункт тестування №{rng.randrange(900)} на базі закладу освіти, {district}"),
                                    quoted(region), quoted(district), quoted("Тестове селище")]
            assert len(fields) == 126, len(fields)
            out.write(";".join(fields) + "\r\n")


if __name__ == "__main__":
    main()

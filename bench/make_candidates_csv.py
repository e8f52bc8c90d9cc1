#!/usr/bin/env python3
"""Writes a per-candidate result file of the published kind, with made-up candidates, and the
kord-import configuration that reads it.

    make_candidates_csv.py ROWS FOLDER      # writes FOLDER/candidates.csv and FOLDER/import.conf

The layout follows the open-data files: semicolons, UTF-8 with a byte-order mark, decimal commas,
quoted school names, columns the import does not use, one column per subject score (empty where
the subject was not taken). 27 regions, about 760 districts and 12,000 schools; the same rows on
every run.
"""
import random
import sys

SUBJECTS = ["UKR", "UHT", "MAT", "PHY", "CHM", "BIO", "GEO", "ENG", "FRE", "GER", "SPA"]
TAKEN = [0.98, 0.6, 0.55, 0.2, 0.15, 0.4, 0.3, 0.3, 0.01, 0.04, 0.002]
# The six types that the 2010 result tables hold.
TYPES = ["середня загальноосвітня школа", "гімназія", "ліцей", "колегіум",
         "спеціалізована школа", "спеціальна загальноосвітня школа"]
TYPE_IDS = [1, 8, 9, 10, 3, 5]


def main():
    rows, folder = int(sys.argv[1]), sys.argv[2]
    rng = random.Random(2010)
    regions = [f"Область {i:02d}" for i in range(27)]
    districts = [(r, f"{'м.' if d % 5 == 0 else ''}Район {i:02d}-{d:02d}{'' if d % 5 == 0 else ' район'}")
                 for i, r in enumerate(regions) for d in range(28)]
    schools = []
    for n in range(12000):
        region, district = districts[n % len(districts)]
        kind = rng.randrange(len(TYPES))
        name = (f"{TYPES[kind].capitalize()} І-ІІІ ступенів №{n // len(districts) + 1} "
                f"{district.split()[0]}ської міської ради \"Надія\"")
        schools.append((region, district, name, TYPES[kind], 140 + rng.random() * 30))
    with open(f"{folder}/candidates.csv", "w", encoding="utf-8-sig", newline="") as out:
        out.write("OUTID;Birth;SEXTYPENAME;REGNAME;AREANAME;TERNAME;EONAME;EOTYPENAME;"
                  + ";".join(f"{s}Ball100" for s in SUBJECTS) + "\r\n")
        for row in range(rows):
            region, district, name, kind, mean = schools[rng.randrange(len(schools))]
            scores = []
            for taken in TAKEN:
                if rng.random() >= taken:
                    scores.append("")
                    continue
                score = min(200.0, max(100.0, round(rng.gauss(mean, 20) * 2) / 2))
                scores.append(f"{score:.1f}".replace(".", ",").replace(",0", ""))
            out.write(f"{row:08x}-cafe;{1990 + row % 4};{'жіноча' if row % 2 else 'чоловіча'};"
                      f"{region};{district};{district};\"{name.replace(chr(34), chr(34) * 2)}\";"
                      f"{kind};" + ";".join(scores) + "\r\n")
    with open(f"{folder}/import.conf", "w", encoding="utf-8") as conf:
        conf.write("file = candidates.csv\ndelimiter = ;\nencoding = utf-8\ncodes = assign\n"
                   "column school = EONAME\ncolumn type = EOTYPENAME\n"
                   "column region = REGNAME\ncolumn district = AREANAME\n")
        for subject in SUBJECTS:
            conf.write(f"score {subject} = {subject}Ball100\n")
        for kind, type_id in zip(TYPES, TYPE_IDS):
            conf.write(f"type {kind} = {type_id}\n")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Checks that every parameterized suite of the tests names its cases, so that ctest shows names
one can run again with `ctest -R` (the territory code, the table's name) rather than the bare
index of each case.

Prints one line per INSTANTIATE_TEST_SUITE_P without a name generator (file, line, suite) and
exits with 1, or exits with 0 when every suite names its cases.

    scripts/check_test_names.py [ROOT]      # ROOT defaults to the repository holding this script
"""
import os
import re
import sys

INSTANTIATION = re.compile(r"\bINSTANTIATE_(?:TYPED_)?TEST_SUITE_P\s*\(")
OPENING, CLOSING = "([{", ")]}"


def top_level_arguments(text, start):
    """The number of top-level arguments of the call whose "(" ends at `start`."""
    depth, count, i = 0, 1, start
    while i < len(text):
        c = text[i]
        if c in "\"'":
            quote, i = c, i + 1
            while i < len(text) and text[i] != quote:
                i += 2 if text[i] == "\\" else 1
        elif c in OPENING:
            depth += 1
        elif c in CLOSING:
            if depth == 0:
                return count
            depth -= 1
        elif c == "," and depth == 0:
            count += 1
        i += 1
    return count


def unnamed_suites(root):
    for folder, _, files in os.walk(os.path.join(root, "tests")):
        for name in sorted(files):
            if not name.endswith(".cpp"):
                continue
            path = os.path.join(folder, name)
            with open(path, encoding="utf-8") as file:
                text = file.read()
            for match in INSTANTIATION.finditer(text):
                # Prefix, suite and generator; the fourth argument names the cases.
                if top_level_arguments(text, match.end()) < 4:
                    line = text.count("\n", 0, match.start()) + 1
                    suite = text[match.end():].split(",")[1].strip()
                    yield os.path.relpath(path, root), line, suite


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    faults = list(unnamed_suites(root))
    for path, line, suite in faults:
        print(f"{path}:{line}: the cases of {suite} are not named: give "
              "INSTANTIATE_TEST_SUITE_P a name generator")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

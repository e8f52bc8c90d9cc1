#!/usr/bin/env python3
"""Plants faults one at a time and tells which tests catch each: a check of the test suite itself.

The faults are small slips of the kinds developers make (a bound off by one, `>` for `>=`, a
dropped line, a wrong constant, an inverted condition, a lost error check), listed in the files
of scripts/faults/ (one file per layer, described in scripts/faults/README.md). The script copies
the source tree into a folder of its own, builds it there as it ships (optimised, no assertions,
warnings not fatal), runs the test suite once on the clean copy and then once per fault with only
that fault planted, and prints a table: each fault, its layer and the tests that caught it.

    scripts/plant_faults.py [--only ID]... [--layer LAYER]... [--faults FILE]...
                            [--work DIR] [--jobs N] [--markdown] [--check]

  --only ID       plant only these faults (repeatable)
  --layer LAYER   plant only the faults of these layers (repeatable)
  --faults FILE   read these fault files instead of scripts/faults/*.toml
  --work DIR      the copy and its build (default: build-plant/ beside build/)
  --jobs N        build and test jobs (default: CMAKE_BUILD_PARALLEL_LEVEL, else 4)
  --markdown      print the table in Markdown
  --check         only check that every fault's text is found exactly once; build nothing

A fault whose text is no longer in its file (someone changed the code) is reported as such, never
as caught, and so is a fault that does not build. Tests that check the sources rather than the
program (formatting, the layer picture, the case names) do not count as catching a fault, nor
does a test that fails once and passes when it runs again (timing on a loaded machine). The script is no part
of CI and counts no tests. Exit 0 when every fault is caught or says why it cannot change
behaviour, 1 otherwise, 2 for a list or command line that cannot be followed."""
import argparse
import glob
import os
import re
import shutil
import subprocess
import sys
import time
import tomllib

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Tests of the sources, not of the program: a fault's own layout or an include would trip them.
SOURCE_CHECKS = r"^(SourceFormat|LayerPicture\.|TestNames\.)"

FIELDS = {"id", "file", "layer", "find", "replace", "seen", "harmless"}
REQUIRED = {"id", "file", "layer", "find", "replace", "seen"}


class ListError(Exception):
    pass


def load_faults(paths):
    faults, ids = [], set()
    for path in paths:
        with open(path, "rb") as f:
            try:
                entries = tomllib.load(f).get("fault", [])
            except tomllib.TOMLDecodeError as error:
                raise ListError(f"{path}: {error}")
        for number, entry in enumerate(entries, 1):
            where = f"{os.path.relpath(path, REPO)}, fault {number}"
            missing = REQUIRED - entry.keys()
            unknown = entry.keys() - FIELDS
            if missing or unknown:
                raise ListError(f"{where}: missing {sorted(missing)}, unknown {sorted(unknown)}")
            if entry["id"] in ids:
                raise ListError(f"{where}: the id {entry['id']} is listed twice")
            if entry["find"] == entry["replace"] or not entry["find"]:
                raise ListError(f"{where}: the text must be found and changed")
            ids.add(entry["id"])
            faults.append(entry)
    return faults


def run(command, cwd=None, log=None):
    """Runs a command; returns (status, its output)."""
    result = subprocess.run(command, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                            text=True, errors="replace")
    if log is not None:
        with open(log, "w") as f:
            f.write(result.stdout)
    return result.returncode, result.stdout


def tracked_files():
    status, out = run(["git", "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
                      cwd=REPO)
    if status != 0:
        raise ListError("git cannot list the files of " + REPO)
    return [name for name in out.split("\0") if name and os.path.isfile(os.path.join(REPO, name))]


def same_bytes(a, b):
    if not os.path.exists(b) or os.path.getsize(a) != os.path.getsize(b):
        return False
    with open(a, "rb") as fa, open(b, "rb") as fb:
        return fa.read() == fb.read()


def sync_copy(source):
    """Brings the copy up to date with the work tree, touching only the files that differ, so
    that the copy's build stays incremental."""
    wanted = set(tracked_files())
    for name in wanted:
        target = os.path.join(source, name)
        if same_bytes(os.path.join(REPO, name), target):
            continue
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copy2(os.path.join(REPO, name), target)
        os.utime(target)  # newer than whatever the copy built from its earlier bytes
    for folder, _, files in os.walk(source):
        for file in files:
            path = os.path.join(folder, file)
            if os.path.relpath(path, source) not in wanted:
                os.remove(path)


def configure(source, build, jobs):
    if os.path.exists(os.path.join(build, "build.ninja")):
        return
    status, out = run(["cmake", "-S", source, "-B", build, "-G", "Ninja",
                       "-DCMAKE_BUILD_TYPE=Release", "-DKORD_WERROR=OFF",
                       "-DKORD_ASSERTIONS=OFF", "-DKORD_BUILD_BENCHMARKS=OFF"])
    if status != 0:
        sys.exit("plant_faults: the copy does not configure:\n" + out)


def build(folder, jobs, log):
    status, out = run(["cmake", "--build", folder, "--parallel", str(jobs)], log=log)
    if status == 0:
        return None
    errors = [line for line in out.splitlines() if "error" in line.lower()]
    return errors[0].strip() if errors else "the build failed"


FAILED_TEST = re.compile(r"^\s*\d+ - (\S+) \((.+)\)$")


def run_ctest(folder, jobs, log, selection):
    """Runs ctest on the tests `selection` picks; returns ({failed test: how}, error or None)."""
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    result = subprocess.run(["ctest", "-j", str(jobs), *selection, "--timeout", "600",
                             "--output-on-failure"],
                            cwd=folder, env=env, stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, text=True, errors="replace")
    with open(log, "a") as f:
        f.write(result.stdout)
    # The summary's list: "  343 - KordExport.TheGridIsLaidOutAsWideAsAsked (Timeout)".
    lines = result.stdout.splitlines()
    listed = lines.index("The following tests FAILED:") + 1 \
        if "The following tests FAILED:" in lines else len(lines)
    failed = {}
    for line in lines[listed:]:
        match = FAILED_TEST.match(line)
        if match:
            failed[match.group(1)] = match.group(2)
    if result.returncode != 0 and not failed:
        return {}, "ctest failed without a failing test: " + " / ".join(lines[-3:])
    return failed, None


def run_suite(folder, jobs, log):
    """Runs the suite; returns ({failed test: how}, error or None). A test that failed runs once
    more and counts only when it fails again: a test that depends on timing may fail once on a
    loaded machine, fault or not. One that ran out of time is not made to wait twice."""
    open(log, "w").close()
    failed, error = run_ctest(folder, jobs, log, ["-E", SOURCE_CHECKS])
    again = [name for name, how in failed.items() if how != "Timeout"]
    if error or not again:
        return failed, error
    pattern = "^(" + "|".join(re.escape(name) for name in again) + ")$"
    confirmed, error = run_ctest(folder, jobs, log, ["-R", pattern])
    return {name: how for name, how in failed.items()
            if how == "Timeout" or name in confirmed}, error


def plant(source, fault):
    """Plants a fault; returns (the file's original bytes, None) or (None, why it cannot)."""
    path = os.path.join(source, fault["file"])
    if not os.path.exists(path):
        return None, "file not found"
    with open(path, encoding="utf-8") as f:
        original = f.read()
    found = original.count(fault["find"])
    if found != 1:
        return None, "text not found" if found == 0 else f"text found {found} times"
    with open(path, "w", encoding="utf-8") as f:
        f.write(original.replace(fault["find"], fault["replace"]))
    return original, None


def restore(source, fault, original):
    with open(os.path.join(source, fault["file"]), "w", encoding="utf-8") as f:
        f.write(original)  # a fresh time stamp: the next build compiles it again


def outcome_of(fault, failed, error):
    """The verdict and whether it is the one the list promises."""
    if error:
        return error, False
    if failed:
        timeouts = [name for name, how in failed.items() if how == "Timeout"]
        verdict = f"caught by {len(failed)}" + (f" ({len(timeouts)} timed out)" if timeouts
                                               else "")
        return verdict, "harmless" not in fault
    if "harmless" in fault:
        return "not caught, as listed: cannot change behaviour", True
    return "SURVIVED", False


def shown_tests(failed):
    """The catching tests, sorted, each with how it failed unless it simply failed."""
    return [name if how == "Failed" else f"{name} ({how})" for name, how in sorted(failed.items())]


def print_table(rows, markdown):
    rows = [(fault, verdict, shown_tests(failed)) for fault, verdict, failed in rows]
    if markdown:
        print("| fault | layer | result | caught by |")
        print("|---|---|---|---|")
        for fault, verdict, tests in rows:
            shown = ", ".join(f"`{t}`" for t in tests[:4]) + (
                f" and {len(tests) - 4} more" if len(tests) > 4 else "")
            print(f"| `{fault['id']}` | {fault['layer']} | {verdict} | {shown} |")
        return
    for fault, verdict, tests in rows:
        print(f"{fault['id']:<44} {fault['layer']:<24} {verdict}")
        for test in tests:
            print(f"{'':<8}{test}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--only", action="append", default=[])
    parser.add_argument("--layer", action="append", default=[])
    parser.add_argument("--faults", action="append", default=[])
    parser.add_argument("--work", default=os.path.join(REPO, "build-plant"))
    parser.add_argument("--jobs", type=int,
                        default=int(os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL", "4")))
    parser.add_argument("--markdown", action="store_true")
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()

    try:
        paths = args.faults or sorted(glob.glob(os.path.join(REPO, "scripts/faults/*.toml")))
        faults = load_faults(paths)
    except (ListError, OSError) as error:
        print(f"plant_faults: {error}", file=sys.stderr)
        return 2
    unknown = set(args.only) - {fault["id"] for fault in faults}
    if unknown:
        print(f"plant_faults: no such fault: {', '.join(sorted(unknown))}", file=sys.stderr)
        return 2
    faults = [f for f in faults if (not args.only or f["id"] in args.only) and
              (not args.layer or f["layer"] in args.layer)]

    work = os.path.abspath(args.work)
    source, folder = os.path.join(work, "source"), os.path.join(work, "build")
    logs = os.path.join(work, "logs")
    if args.check:
        rows, good = [], True
        for fault in faults:
            path = os.path.join(REPO, fault["file"])
            found = open(path, encoding="utf-8").read().count(fault["find"]) \
                if os.path.exists(path) else -1
            verdict = {1: "text found", 0: "text not found", -1: "file not found"}.get(
                found, f"text found {found} times")
            good &= found == 1
            rows.append((fault, verdict, {}))
        print_table(rows, args.markdown)
        return 0 if good else 1

    os.makedirs(logs, exist_ok=True)
    sync_copy(source)
    configure(source, folder, args.jobs)
    print(f"plant_faults: building the clean copy in {folder}", file=sys.stderr)
    problem = build(folder, args.jobs, os.path.join(logs, "clean.build.log"))
    if problem:
        sys.exit(f"plant_faults: the clean copy does not build: {problem}")
    failing, error = run_suite(folder, args.jobs, os.path.join(logs, "clean.test.log"))
    if error:
        sys.exit(f"plant_faults: the clean suite does not run: {error}")
    if failing:
        print("plant_faults: these tests fail without a fault and count for none: " +
              ", ".join(sorted(failing)), file=sys.stderr)

    rows, good = [], True
    for number, fault in enumerate(faults, 1):
        started = time.monotonic()
        print(f"plant_faults: [{number}/{len(faults)}] {fault['id']}", file=sys.stderr)
        original, error = plant(source, fault)
        failed = {}
        if original is not None:
            try:
                problem = build(folder, args.jobs, os.path.join(logs, fault["id"] + ".build.log"))
                if problem:
                    error = "does not build: " + problem
                else:
                    failed, error = run_suite(folder, args.jobs,
                                              os.path.join(logs, fault["id"] + ".test.log"))
            finally:
                restore(source, fault, original)
        failed = {name: how for name, how in failed.items() if name not in failing}
        verdict, as_listed = outcome_of(fault, failed, error)
        good &= as_listed
        print(f"plant_faults:     {verdict} ({time.monotonic() - started:.0f} s)",
              file=sys.stderr)
        rows.append((fault, verdict, failed))
    print_table(rows, args.markdown)
    return 0 if good else 1


if __name__ == "__main__":
    sys.exit(main())

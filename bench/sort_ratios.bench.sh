#!/usr/bin/env bash
# The ratios behind the sort benchmarks: how ApplySort grows from 1,000 to 100,000 records
# beside n log n, what the cached sort keys save over collating in every comparison, and how
# much faster locate is on the sorted field than a scan of the same records, and what keying a name
# from byte weights saves over the collator's own key.
#   bash bench/sort_ratios.bench.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: sort_ratios.bench.sh BUILD_DIR}
"$build/bin/bench_memtable_sort" --benchmark_format=json 2>/dev/null | python3 -c '
import json, math, sys
runs = [b for b in json.load(sys.stdin)["benchmarks"] if b.get("run_type") == "iteration"]
ms = {b["name"]: b["real_time"] * {"ms": 1, "us": 1e-3, "ns": 1e-6}[b["time_unit"]] for b in runs}
counters = {b["name"]: b for b in runs}
sort = {n: ms["BM_ApplySortOnSchoolNames/%d" % n] for n in (1000, 12076, 100000)}
for n, t in sort.items():
    print("ApplySort of %6d school names: %8.1f ms" % (n, t))
nlogn = lambda n: n * math.log(n)
for n in (12076, 100000):
    print("  growth from 1,000 to %6d: x%.1f (n log n: x%.1f)" % (n, sort[n] / sort[1000], nlogn(n) / nlogn(1000)))
print("ApplySort of 12,076 region codes: %.1f ms" % ms["BM_ApplySortOnRegionCodes"])
print("Cached keys against collating in every comparison (12,076): x%.1f faster"
      % (ms["BM_QuickSortCollatingEachComparison/12076"] / sort[12076]))
print("Locate on the sorted field: %.1f us, scan: %.0f us, x%.0f faster"
      % (ms["BM_LocateOnTheSortedField"] * 1e3, ms["BM_LocateByScan"] * 1e3,
         ms["BM_LocateByScan"] / ms["BM_LocateOnTheSortedField"]))
keys = counters["BM_SortKeysOfSchoolNames"]
print("Sort key of a school name from byte weights: %.0f ns, from the collator: %.0f ns, x%.1f faster"
      % (keys["ns_per_name"], keys["collator_ns_per_name"], 1 / keys["x_collator_keys"]))
'

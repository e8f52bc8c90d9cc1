"""The layer check on small trees made for each case: it passes a tree that keeps the picture and
fails, naming the file, the line and the edge, on each kind of include that breaks it."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                       "check_layers.py")

# A tree that keeps the picture: every edge drawn in it, Qt only where Qt may be.
KEPT = {
    "platform/core/variant.h": "#pragma once\n#include <string>\n",
    "platform/db/field.h": '#include "platform/core/variant.h"\n',
    "memtable/mem_data.h": '#include "platform/db/field.h"\n',
    "data/data_module.h": '#include "memtable/mem_data.h"\n#include "platform/core/variant.h"\n',
    "export/xls/workbook.cpp": '#include "export/core/cell_style.h"\n#include "local.h"\n',
    "platform/ui/grid/model/data_controller.h": '#include "platform/db/field.h"\n',
    "platform/ui/grid/widget/grid.h":
        '#include <QWidget>\n#include "platform/ui/grid/model/data_controller.h"\n',
    "app/subject_view/subject_view.cpp":
        '#include "platform/ui/grid/widget/grid.h"\n#include "data/data_module.h"\n',
    "toolkit/tables/table_streams.h": '#include "data/subjects.h"\n#include "memtable/mem_data.h"\n',
    "tools/kord-gen/schools.cpp":
        '#include "toolkit/tables/table_streams.h"\n#include "tools/kord-gen/schools.h"\n',
    "tools/kord-export/main.cpp": '#include "app/subject_view/subject_view.cpp"\n',
    "tests/data/data_test.cpp": '#include "tests/platform/ui/fixture.h"\n#include "app/x.h"\n'
                                '#include "tools/kord-gen/schools.h"\n',
}


def run_checker(root):
    return subprocess.run([sys.executable, CHECKER, root], capture_output=True, text=True)


class LayerCheck(unittest.TestCase):
    def tree(self, planted=None):
        """A temporary copy of KEPT with the `planted` files added or replaced."""
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        for path, text in {**KEPT, **(planted or {})}.items():
            full = os.path.join(folder.name, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as file:
                file.write(text)
        return folder.name

    def test_passes_a_tree_that_keeps_the_picture(self):
        result = run_checker(self.tree())
        self.assertEqual(result.returncode, 0, result.stdout)
        self.assertEqual(result.stdout, "")

    def test_passes_the_source_tree(self):
        result = run_checker(os.path.join(os.path.dirname(CHECKER), ".."))
        self.assertEqual(result.returncode, 0, result.stdout)

    def test_fails_on_each_include_outside_the_picture(self):
        cases = [
            ("data/data_module.h", '#include "memtable/mem_data.h"\n'
             '#include "platform/ui/grid/widget/grid.h"\n',
             'data/data_module.h:2: data -> platform/ui '
             '(#include "platform/ui/grid/widget/grid.h")'),
            ("platform/db/field.h", '#include "memtable/mem_data.h"\n',
             "platform/db/field.h:1: platform/db -> memtable"),
            ("memtable/mem_data.h", '#include "export/core/cell_style.h"\n',
             "memtable/mem_data.h:1: memtable -> export/core"),
            ("platform/ui/grid/model/data_controller.h",
             '#include "platform/ui/grid/view/table_view.h"\n',
             "platform/ui/grid/model/data_controller.h:1: platform/ui/grid/model -> platform/ui"),
            ("platform/ui/grid/widget/grid.h", '#include "data/data_module.h"\n',
             "platform/ui/grid/widget/grid.h:1: platform/ui -> data"),
            ("bench/grid_bench.cpp", '#include "tests/platform/ui/grid_fixture.h"\n',
             "bench/grid_bench.cpp:1: bench -> tests"),
            ("toolkit/tables/table_streams.h", '#include "app/subject_view/subject_view.h"\n',
             "toolkit/tables/table_streams.h:1: toolkit -> app"),
            ("toolkit/csv/csv_reader.h", '#include "tools/csv2xls/csv_notes.h"\n',
             "toolkit/csv/csv_reader.h:1: toolkit -> tools"),
            ("tools/kord-import/result_tally.h", '#include "tools/kord-gen/schools.h"\n',
             "tools/kord-import/result_tally.h:1: tools/kord-import -> tools/kord-gen "
             '(#include "tools/kord-gen/schools.h"): one tool builds on another'),
            ("toolkit/tables/band_shares.cpp", "#include <QVector>\n",
             "toolkit/tables/band_shares.cpp:1: toolkit -> Qt (#include <QVector>)"),
            ("memtable/mem_data.h", "#include <vector>\n#include <QString>\n",
             "memtable/mem_data.h:2: memtable -> Qt (#include <QString>)"),
            ("platform/ui/grid/model/summaries.cpp", "#include <QtCore/QLocale>\n",
             "platform/ui/grid/model/summaries.cpp:1: platform/ui/grid/model -> Qt (#include <QtCore/QLocale>)"),
        ]
        for path, text, expected in cases:
            with self.subTest(path=path, text=text):
                result = run_checker(self.tree({path: text}))
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn(expected, result.stdout)
                self.assertEqual(len(result.stdout.splitlines()), 1, result.stdout)


if __name__ == "__main__":
    unittest.main()

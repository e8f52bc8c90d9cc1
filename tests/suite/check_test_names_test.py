"""The check of the case names on small trees: it passes suites whose cases are named and fails,
naming the file, the line and the suite, on one that leaves its cases to their index."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                       "check_test_names.py")

NAMED = """
INSTANTIATE_TEST_SUITE_P(
    Territories, Navigation,
    ::testing::Values(Territory{"0500000000", "Вінницька область, (обл.)", 1}),
    [](const auto& info) { return std::string(info.param.id); });
INSTANTIATE_TEST_SUITE_P(Grids, FooterBox, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Grouped" : "Plain"; });
"""

UNNAMED = """
// A suite of its own
INSTANTIATE_TEST_SUITE_P(Tables, Loading,
                         ::testing::Values(Table{"MDMAT", f(1, 2)}, Table{"MDENG", f(3, 4)}));
"""


class TestNameCheck(unittest.TestCase):
    def check(self, text):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        os.makedirs(os.path.join(folder.name, "tests", "data"))
        with open(os.path.join(folder.name, "tests", "data", "a_test.cpp"), "w",
                  encoding="utf-8") as file:
            file.write(text)
        return subprocess.run([sys.executable, CHECKER, folder.name], capture_output=True,
                              text=True)

    def test_passes_suites_that_name_their_cases(self):
        result = self.check(NAMED)
        self.assertEqual((result.returncode, result.stdout), (0, ""))

    def test_fails_a_suite_that_leaves_its_cases_to_their_index(self):
        result = self.check(NAMED + UNNAMED)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stdout,
                         "tests/data/a_test.cpp:10: the cases of Loading are not named: give "
                         "INSTANTIATE_TEST_SUITE_P a name generator\n")


if __name__ == "__main__":
    unittest.main()

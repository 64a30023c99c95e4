"""The text-id checker on small source trees made by the tests: what it resolves and what it
reports."""

import os
import sys
import tempfile
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools"))

import check_texts  # noqa: E402


class CheckTexts(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory(prefix="texts-")
        self.addCleanup(self.tmp.cleanup)
        self.root = self.tmp.name

    def write(self, rel, text):
        path = os.path.join(self.root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="") as f:
            f.write(text)

    def test_resolves_literals_constants_choices_locals_and_helper_parameters(self):
        self.write("Classes/a/cA.h", "class cA { static constexpr int kTextTitle = 5, kTextBody = 6; };\n")
        self.write("Classes/a/cA.cpp", """
namespace { const int kTextLocal = 7; }
std::string line(int n) { return VUMPString::Get(n); }
void cA::f(bool b) {
    VUMPString::Get(3);
    VUMPString::Format(kTextTitle, 1);
    VUMPString::FormatPet(b ? kTextBody : 4, "x");
    int id = 8;
    if (b) id = kTextLocal;
    VUMPString::Get(id);
    line(9);
    // VUMPString::Get(99) in a comment is no ask
}
""")
        ids, unresolved = check_texts.asked(self.root)
        self.assertEqual(unresolved, [])
        self.assertEqual(sorted(ids), [("UI", 3), ("UI", 5), ("UI", 7), ("UI", 8), ("UI", 9), ("pet", 4), ("pet", 6)])

    def test_an_unknown_computed_id_is_reported_unresolved(self):
        self.write("Classes/a/cB.cpp", "void f(int k) { VUMPString::Get(kUnknown + k); }\n")
        ids, unresolved = check_texts.asked(self.root)
        self.assertEqual(ids, {})
        self.assertEqual(len(unresolved), 1)
        self.assertIn("cB.cpp:1", unresolved[0])

    def test_tables_read_crlf_rows_and_fall_back_to_english(self):
        self.write("data/gamedata/en/string.csv", '"zero"\r\n\r\n"two"\r\n')
        self.assertEqual(check_texts.read_table(check_texts.table_path(self.root, "kr", "string.csv")),
                         ["zero", "", "two"])
        self.write("data/gamedata/kr/string.csv", '"영"\r\n')
        self.assertEqual(check_texts.read_table(check_texts.table_path(self.root, "kr", "string.csv")), ["영"])


if __name__ == "__main__":
    unittest.main()

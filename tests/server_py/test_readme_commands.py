"""The server's README names every command a module registers, so a new command cannot go
undocumented."""

import os
import re
import unittest

SERVER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "server")


class ReadmeTest(unittest.TestCase):
    def test_every_registered_command_is_in_the_command_table(self):
        with open(os.path.join(SERVER, "README.md"), encoding="utf-8") as f:
            readme = f.read()
        table = readme.split("## Every command", 1)[1].split("\n## ", 1)[0]
        rows = [line for line in table.splitlines() if line.startswith('| "')]
        named = set()
        for row in rows:
            named.update(re.findall(r'"([^"]+)"', row.split("|")[1]))
        sources = [os.path.join(SERVER, "handlers.py")]
        folder = os.path.join(SERVER, "commands")
        sources += [os.path.join(folder, n) for n in sorted(os.listdir(folder)) if n.endswith(".py")]
        registered = set()
        for path in sources:
            with open(path, encoding="utf-8") as f:
                registered.update(re.findall(r'@command\("([^"]+)"', f.read()))
        self.assertIn("catcare/act", registered)   # the sources were found
        self.assertEqual(sorted(registered - named), [])


if __name__ == "__main__":
    unittest.main()

#!/usr/bin/env bash
# Runs the Python tests of the local server and the content packer.
# Usable from any folder; exits non-zero when a test fails, and when the pattern finds no test at
# all (a renamed or emptied file must not pass as "OK"). An argument names one test file
# (e.g. test_cipher.py), as ctest runs them one entry per file.
set -euo pipefail
cd "$(dirname "$0")/../.."
exec python3 - "${1:-test_*.py}" <<'PY'
import sys
import unittest

pattern = sys.argv[1]
suite = unittest.defaultTestLoader.discover("tests/server_py", pattern=pattern)
result = unittest.TextTestRunner().run(suite)
if result.testsRun == 0:
    print(f"run_tests.sh: no test matches {pattern}", file=sys.stderr)
    sys.exit(5)
sys.exit(0 if result.wasSuccessful() else 1)
PY

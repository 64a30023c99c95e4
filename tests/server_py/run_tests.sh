#!/usr/bin/env bash
# Runs the Python tests of the local server and the content packer.
# Usable from any folder; exits non-zero when a test fails. An argument names one test file
# (e.g. test_cipher.py), as ctest runs them one entry per file.
set -euo pipefail
cd "$(dirname "$0")/../.."
exec python3 -m unittest discover -s tests/server_py -p "${1:-test_*.py}"

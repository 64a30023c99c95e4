#!/usr/bin/env bash
# Runs the Python tests of the local server and the content packer.
# Usable from any folder; exits non-zero when a test fails.
set -euo pipefail
cd "$(dirname "$0")/../.."
exec python3 -m unittest discover -s tests/server_py -p 'test_*.py' "$@"

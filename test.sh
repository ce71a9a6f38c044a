#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (the window tests run offscreen).
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j2

#!/usr/bin/env bash
# Installs what is missing, builds, and starts Lumivex.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "There is no display here, so the window cannot open."
    echo "Start it in a virtual display instead:  xvfb-run -a ./build/app/lumivex"
    exit 1
fi
exec ./build/app/lumivex

#!/usr/bin/env bash
# Runs one scenario of window_scenarios.py in a session bus of its own: the program and the
# reader meet on the accessibility bus that the session bus starts for them.
set -euo pipefail
missing=()
for tool in Xvfb xdotool dbus-run-session /usr/libexec/at-spi-bus-launcher; do
    command -v "$tool" >/dev/null || missing+=("$tool")
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || missing+=("python3-pyatspi")
if ((${#missing[@]})); then
    echo "missing for the accessibility-bus tests: ${missing[*]} (tools/setup.sh installs them)" >&2
    exit 1
fi
cd "$(dirname "$0")"
# The reader is Debian's python, where python3-pyatspi lives, whatever python is on PATH.
# The accessibility bus puts its socket under XDG_RUNTIME_DIR: scenarios that run at the same
# time each get a folder of their own, or one program registers on another scenario's bus.
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR=$runtime
dbus-run-session -- /usr/bin/python3 window_scenarios.py "$@"

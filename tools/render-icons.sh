#!/usr/bin/env bash
# Renders the program's icon, dist/icons/io.github.lumivex.Lumivex.svg, into the PNG sizes that
# are committed beside it (dist/icons/NxN/); the 16-pixel PNG comes from its own drawing,
# io.github.lumivex.Lumivex-16.svg, set on whole pixels. Run it after changing a drawing; the
# build and CI only copy the PNGs and need no rasteriser. Needs rsvg-convert (Debian package
# librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/../dist/icons"
for size in 16 32 48 64 128 256; do
    mkdir -p "${size}x${size}"
    drawing=io.github.lumivex.Lumivex.svg
    if [ "$size" -eq 16 ]; then
        drawing=io.github.lumivex.Lumivex-16.svg
    fi
    rsvg-convert --width "$size" --height "$size" "$drawing" \
        --output "${size}x${size}/io.github.lumivex.Lumivex.png"
done

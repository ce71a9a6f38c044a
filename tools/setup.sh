#!/usr/bin/env bash
# Installs the Debian packages that building and testing need, only those missing, then
# configures and builds the project in ./build.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake ninja-build g++ clang libclang-rt-14-dev qt6-base-dev libgtest-dev libgmock-dev
          libbenchmark-dev fonts-dejavu-core xvfb xauth)
# For `cpack -G DEB` and the tests of the desktop entry, the metadata, the manual page and the
# package.
packages+=(dpkg-dev desktop-file-utils appstream groff-base file)
# For the tests that drive the real program in a virtual display and read it over the desktop's
# accessibility bus, as a screen reader does.
packages+=(at-spi2-core dbus dbus-x11 xdotool python3-pyatspi)
missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
if ((${#missing[@]})); then
    sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        sudo="sudo"
    fi
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake -S . -B build -G Ninja
cmake --build build

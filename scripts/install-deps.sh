#!/bin/sh
# Installs the Debian packages that building and testing Quorvane need, when any is missing.
set -eu

packages="g++ cmake make ninja-build pkg-config libncurses-dev libsdl2-dev libvterm-dev libgtest-dev libgmock-dev clang libclang-rt-14-dev libbenchmark-dev clang-format"
# The browser edition and its tests: emscripten with the node modules it runs on, the VGA
# font, the browser, and node (whose npm installs playwright-core from package-lock.json).
packages="$packages emscripten node-acorn fonts-pc chromium nodejs"

missing=""
for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" != 0 ] || ! command -v apt-get >/dev/null 2>&1; then
    echo "Quorvane needs these Debian packages, which are not installed:" >&2
    echo "   $missing" >&2
    echo "Install them as root, for example:  apt-get install$missing" >&2
    exit 1
fi

echo "Installing:$missing"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
# shellcheck disable=SC2086
apt-get install -y -qq --no-install-recommends $missing

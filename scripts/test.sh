#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest (window tests run offscreen).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install_deps.sh"
bash "$root/scripts/build.sh"
ctest --test-dir "$root/build" --output-on-failure -j "$(nproc)" --timeout 300
# The libraries, tools and benchmarks also build without Qt, which keeps Qt out of everything but the
# windows. Its tests are the ones run above, so they are not built again.
cmake -S "$root" -B "$root/build-nogui" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPESAVIA_GUI=OFF -DPESAVIA_TESTS=OFF \
    >/dev/null
ninja -C "$root/build-nogui" -j "$(nproc)"

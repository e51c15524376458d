#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest (window tests run offscreen).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install_deps.sh"
# An include that runs back up a layer, or a source out of the project's format, fails here, before
# anything is built.
python3 "$root/scripts/check_layers.py"
git -C "$root" ls-files -z '*.cpp' '*.h' | (cd "$root" && xargs -0 clang-format --dry-run --Werror)
bash "$root/scripts/build.sh"
ctest --test-dir "$root/build" --output-on-failure -j "$(nproc)" --timeout 300
# The libraries, tools and benchmarks also build without Qt, which keeps Qt out of everything but the
# windows. That build runs the UI-free tests once more under AddressSanitizer and UndefinedBehaviorSanitizer:
# a read past the end of a buffer, a use after free or an overflow stops them there, where a plain run
# goes on unaware.
cmake -S "$root" -B "$root/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPESAVIA_GUI=OFF -DPESAVIA_SANITIZE=ON \
    >/dev/null
ninja -C "$root/build-asan" -j "$(nproc)"
ctest --test-dir "$root/build-asan" --output-on-failure -j "$(nproc)" --timeout 600

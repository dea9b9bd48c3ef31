#!/usr/bin/env bash
# Installs what is missing, builds Ionora and starts it from its folder in the build tree.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cmake --build build -j"$(nproc)" --target ionora
exec build/ionora/ionora

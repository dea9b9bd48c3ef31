#!/usr/bin/env bash
# Configures and builds the sanitizer tree build-sanitize/ (clang, AddressSanitizer,
# UndefinedBehaviorSanitizer, the fuzz targets); extra arguments are passed to the build,
# for example --target fuzz_products. scripts/test-sanitize.sh and scripts/fuzz.sh use it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh sanitize
# Qt's offscreen platform asks D-Bus for nothing when told there is no session bus;
# otherwise the D-Bus library's own allocations show up as leaks.
export DBUS_SESSION_BUS_ADDRESS=disabled
# Light optimization and line tables only: a report names file and line, and the tree
# builds in far less time than a full debug build.
CC=clang CXX=clang++ cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
  -DIONORA_SANITIZE=ON -DIONORA_BUILD_BENCHMARKS=OFF \
  -DIONORA_BUILD_SCREENSHOTS=OFF
cmake --build build-sanitize -j"$(nproc)" "$@"

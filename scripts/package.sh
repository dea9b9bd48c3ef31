#!/usr/bin/env bash
# Builds Ionora (the same tree as scripts/test.sh, build-test/) and makes the Debian
# package build-test/package/ionora_<version>_amd64.deb with cpack, from an install
# with the prefix /usr.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh package
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr
cmake --build build-test -j"$(nproc)"
cd build-test && cpack -G DEB -B package

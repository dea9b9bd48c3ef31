#!/usr/bin/env bash
# Builds Ionora with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-sanitize/ and runs every suite there, each fuzz target over its seeds included.
# The first fault ends a suite with a report.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/sanitize-build.sh
export DBUS_SESSION_BUS_ADDRESS=disabled
export UBSAN_OPTIONS=print_stacktrace=1
ctest --test-dir build-sanitize --output-on-failure -j"$(nproc)"

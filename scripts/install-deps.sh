#!/usr/bin/env bash
# Installs what building, running and testing Ionora need on Debian 12, when missing.
#   scripts/install-deps.sh            building, running, the test suites (the screen
#                                      reader's end-to-end tests included: the real Orca
#                                      with its speech service, a window manager and
#                                      the key presser), benchmarks
#   scripts/install-deps.sh sanitize   and clang with its sanitizer and libFuzzer runtimes
#   scripts/install-deps.sh package    and the Debian package's tools, validators and
#                                      lintian, and the virtual display its end-to-end
#                                      test runs on, with a screen grabber
#   scripts/install-deps.sh windows    and the cross compiler, the tools that fetch and
#                                      build Debian's Qt and SQLite sources for Windows,
#                                      NSIS, Wine and what its tests run on
set -euo pipefail

packages=(build-essential cmake qt6-base-dev qt6-svg-dev libgl-dev libbenchmark-dev
          libqt6sql6-sqlite qt6-charts-dev libqt6opengl6-dev
          fonts-liberation fonts-dejavu-core
          xvfb dbus-daemon at-spi2-core python3 python3-pyatspi
          orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng openbox xdotool
          x11-utils dbus-bin ninja-build fonts-wine)
# The class report: its chart, and the PDF read back as text by its tests.
packages+=(qt6-charts-dev poppler-utils)
# The question bank's GIFT file is checked by a real GIFT parser under node: Debian's,
# where the machine has no node of its own (another vendor's nodejs package carries npm
# and refuses Debian's npm beside it).
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)
for group in "$@"; do
  case $group in
    sanitize) packages+=(clang libclang-rt-14-dev) ;;
    package) packages+=(dpkg-dev desktop-file-utils appstream file lintian xvfb xdotool acl
                        imagemagick) ;;
    windows) packages+=(g++-mingw-w64-x86-64-posix nsis wine64 dpkg-dev tcl ninja-build
                        qt6-base-dev-tools qt6-charts-dev libsqlite3-dev xvfb xdotool openbox
                        imagemagick) ;;
    *) echo "install-deps.sh: unknown group $group" >&2; exit 2 ;;
  esac
done
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo_cmd=()
  [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

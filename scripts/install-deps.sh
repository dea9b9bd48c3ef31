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
set -euo pipefail

packages=(build-essential cmake qt6-base-dev qt6-svg-dev libgl-dev libbenchmark-dev
          libqt6sql6-sqlite qt6-charts-dev libqt6opengl6-dev
          fonts-liberation fonts-dejavu-core
          xvfb dbus-daemon at-spi2-core python3 python3-pyatspi
          orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng openbox xdotool
          x11-utils dbus-bin)
# The class report: its chart, and the PDF read back as text by its tests; the question
# bank's GIFT file is checked by a real GIFT parser under node.
packages+=(qt6-charts-dev poppler-utils nodejs npm)
for group in "$@"; do
  case $group in
    sanitize) packages+=(clang libclang-rt-14-dev) ;;
    package) packages+=(dpkg-dev desktop-file-utils appstream file lintian xvfb xdotool acl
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

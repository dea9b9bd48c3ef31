#!/usr/bin/env bash
# Installs the GIFT parser the question-bank tests read GIFT files with (the npm
# package gift-pegjs) into the folder given, outside the source and build trees, once.
set -euo pipefail
folder=$1
version=1.0.2
if [[ -f $folder/node_modules/gift-pegjs/package.json ]] &&
   grep -q "\"version\": \"$version\"" "$folder/node_modules/gift-pegjs/package.json"; then
  exit 0
fi
mkdir -p "$folder"
npm install --prefix "$folder" --no-audit --no-fund --silent "gift-pegjs@$version"

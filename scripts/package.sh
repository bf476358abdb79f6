#!/usr/bin/env bash
# Builds the Debian packages zarvo-configurator and zarvo-simulator into build/release.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh
bash scripts/build.sh build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo
rm -f build/release/zarvo-*.deb
cmake --build build/release --target package
ls build/release/zarvo-*.deb

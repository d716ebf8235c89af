#!/usr/bin/env bash
# Installs what is missing, builds the release tree and makes the Debian packages in
# build-release/packages/: libsolidview0, libsolidview-dev and solidview-samplehost.
# Install them with: sudo apt-get install ./build-release/packages/*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
  -DSV_TESTS=OFF -DSV_BENCH=OFF >/dev/null
cmake --build build-release -j"$(nproc)"
(cd build-release && cpack -G DEB -B packages >/dev/null)
ls build-release/packages/*.deb

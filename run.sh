#!/usr/bin/env bash
# Builds and starts Sunwire. Until the game scene lands this runs the engine's demo scene
# headless and prints what happened in it.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh

sunwire_ensure_packages "${SUNWIRE_BASE_PACKAGES[@]}"

echo "Configuring (native)..."
cmake --preset native >/dev/null
echo "Building (native)..."
cmake --build --preset native -- --quiet
exec ./build/native/app/sunwire_demo "$@"

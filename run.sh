#!/usr/bin/env bash
# Builds and starts Sunwire. Until the game scene lands this runs the engine's demo scene
# headless and prints what happened in it. `./run.sh --build-only` builds and stops.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh

build_only=0
if [ "${1:-}" = "--build-only" ]; then
    build_only=1
    shift
fi

sunwire_ensure_packages "${SUNWIRE_BASE_PACKAGES[@]}" "${SUNWIRE_NATIVE_PACKAGES[@]}"

echo "Configuring (native)..."
cmake --preset native >/dev/null
echo "Building (native)..."
if [ "$build_only" = 1 ]; then
    cmake --build --preset native -- --quiet
    exit 0
fi
cmake --build --preset native --target sunwire_demo -- --quiet
exec ./build/native/app/sunwire_demo "$@"

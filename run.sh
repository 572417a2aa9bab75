#!/usr/bin/env bash
# Builds and starts Sunwire. Until the desktop loop lands this runs the engine's demo scene
# headless and prints what happened in it. `./run.sh --build-only` builds and stops;
# `./run.sh --headless --days N [--seed S ...]` plays N game days with the scripted player
# (the autoplay) and prints one line per day.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh

build_only=0
if [ "${1:-}" = "--build-only" ]; then
    build_only=1
    shift
fi

if [ "${1:-}" = "--headless" ]; then
    shift
    sunwire_ensure_packages "${SUNWIRE_BASE_PACKAGES[@]}"
    echo "Configuring (headless)..."
    cmake --preset headless >/dev/null
    echo "Building (headless)..."
    cmake --build --preset headless --target sunwire_autoplay -- --quiet
    exec ./build/headless/app/sunwire_autoplay "$@"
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

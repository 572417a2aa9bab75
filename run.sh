#!/usr/bin/env bash
# Builds and starts Sunwire: the desktop game in a portrait window (options as for
# build/native/app/sunwire: --data-dir DIR, --probe-url URL, --at HH:MM, ...).
# `./run.sh --screenshot FILE [--at HH:MM] [--frames N]` draws the game off-screen (under
# Xvfb when there is no display) and writes a PNG. `./run.sh --build-only` builds and stops;
# `./run.sh --headless --days N [--seed S ...]` plays N game days with the scripted player
# (the autoplay) and prints one line per day. `./run.sh --web [--port P] [--host ADDRESS]`
# builds the phone build and serves it on 127.0.0.1 (--host binds elsewhere, e.g. 0.0.0.0 for
# a phone on the same network, which exposes the game to that network).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh

build_only=0
if [ "${1:-}" = "--build-only" ]; then
    build_only=1
    shift
fi

if [ "${1:-}" = "--web" ]; then
    shift
    sunwire_ensure_packages "${SUNWIRE_BASE_PACKAGES[@]}" "${SUNWIRE_WEB_PACKAGES[@]}"
    echo "Configuring (web)..."
    cmake --preset web >/dev/null
    echo "Building (web)..."
    cmake --build --preset web -- --quiet
    [ "$build_only" = 1 ] && exit 0
    exec node web/serve.mjs --dir build/web/site "$@"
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
cmake --build --preset native --target sunwire -- --quiet
# Pictures and measurements need a display, not a screen: without one a private Xvfb serves
# (24-bit, which Mesa's GL context wants).
wants_display=0
for arg in "$@"; do
    case "$arg" in --screenshot | --measure) wants_display=1 ;; esac
done
if [ "$wants_display" = 1 ] && [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" ./build/native/app/sunwire "$@"
fi
exec ./build/native/app/sunwire "$@"

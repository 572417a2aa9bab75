#!/usr/bin/env bash
# Builds and starts Sunwire: the desktop game in a portrait window (options as for
# build/native/app/sunwire: --data-dir DIR, --probe-url URL, --offline, --at HH:MM, ...; --help
# lists them). `./run.sh --screenshot FILE [--screen home|play] [--at HH:MM]` draws the game
# off-screen (under Xvfb when there is no display) and writes a PNG; `./run.sh --gallery DIR`
# writes the gallery's pictures there (both run build/native/app/sunwire_gallery).
# `./run.sh --headless --days N [--seed S ...]` plays N game days with the scripted player
# (the autoplay) and prints one line per day.
# `./run.sh --web [--port P] [--host ADDRESS]` builds the phone build and serves it on
# 127.0.0.1 (--host binds elsewhere, e.g. 0.0.0.0 for a phone on the same network, which
# exposes the game to that network). `--build-only` anywhere builds and stops.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
source scripts/build.sh

build_only=0
mode=native
args=()
for arg in "$@"; do
    case "$arg" in
        --build-only) build_only=1 ;;
        --web | --headless)
            if [ "$mode" != native ] && [ "$mode" != "${arg#--}" ]; then
                echo "run.sh: --web and --headless each build a game of their own; give one" >&2
                exit 2
            fi
            mode=${arg#--}
            ;;
        *) args+=("$arg") ;;
    esac
done
set -- "${args[@]+"${args[@]}"}"

if [ "$mode" = web ]; then
    sunwire_ensure_packages "${SUNWIRE_BASE_PACKAGES[@]}" "${SUNWIRE_WEB_PACKAGES[@]}"
    echo "Configuring (web)..."
    cmake --preset web >/dev/null
    echo "Building (web)..."
    sunwire_build web
    [ "$build_only" = 1 ] && exit 0
    exec node web/serve.mjs --dir build/web/site "$@"
fi

if [ "$mode" = headless ]; then
    sunwire_ensure_packages "${SUNWIRE_BASE_PACKAGES[@]}"
    echo "Configuring (headless)..."
    cmake --preset headless >/dev/null
    echo "Building (headless)..."
    sunwire_build headless sunwire_autoplay
    [ "$build_only" = 1 ] && exit 0
    exec ./build/headless/app/sunwire_autoplay "$@"
fi

sunwire_ensure_packages "${SUNWIRE_BASE_PACKAGES[@]}" "${SUNWIRE_NATIVE_PACKAGES[@]}"
echo "Configuring (native)..."
cmake --preset native >/dev/null
echo "Building (native)..."
if [ "$build_only" = 1 ]; then
    sunwire_build native
    exit 0
fi
# Pictures play the gallery's script, which the shipped game does not carry: sunwire_gallery
# (the same game with its photographer) takes them.
program=sunwire
wants_display=0
for arg in "$@"; do
    case "$arg" in
        --screenshot | --gallery) program=sunwire_gallery wants_display=1 ;;
        --measure) wants_display=1 ;;
    esac
done
sunwire_build native "$program"
# Pictures and measurements need a display, not a screen: without one a private Xvfb serves
# (24-bit, which Mesa's GL context wants).
if [ "$wants_display" = 1 ] && [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "./build/native/app/$program" "$@"
fi
exec "./build/native/app/$program" "$@"

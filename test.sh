#!/usr/bin/env bash
# Builds and runs every test. `./test.sh --asan` runs them under Address- and
# UndefinedBehaviorSanitizer instead; `./test.sh --native` builds the desktop game and runs
# its tests too (libcurl against a local server, drawing under Xvfb). Further arguments go
# to ctest (e.g. -R TweenTest).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
source scripts/build.sh

preset=headless
case "${1:-}" in
    --asan) preset=asan; shift ;;
    --native) preset=native; shift ;;
esac

if [ "$preset" = native ]; then
    sunwire_ensure_packages "${SUNWIRE_BASE_PACKAGES[@]}" "${SUNWIRE_NATIVE_PACKAGES[@]}"
else
    sunwire_ensure_packages "${SUNWIRE_BASE_PACKAGES[@]}"
fi

echo "Configuring ($preset)..."
cmake --preset "$preset" >/dev/null
echo "Building ($preset)..."
sunwire_build "$preset"
echo "Testing ($preset)..."
# Passing tests stay quiet; failures show their output, then ctest's own summary.
set +e
ctest --preset "$preset" -j "$(nproc)" "$@" | grep -vE '^ *(Start +[0-9]+:|[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed)'
status=${PIPESTATUS[0]}
exit "$status"

#!/usr/bin/env bash
# Browser end-to-end tests of the phone build: Debian's Chromium driven by playwright-core
# (never `playwright install`: it would download a browser). Builds the web preset first.
# SUNWIRE_WEB_SITE=DIR tests another build's site folder instead.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/packages.sh
sunwire_ensure_packages "${SUNWIRE_BASE_PACKAGES[@]}" "${SUNWIRE_WEB_PACKAGES[@]}"
if [ -z "${SUNWIRE_WEB_SITE:-}" ]; then
    ./run.sh --web --build-only
fi
cd tests/web
npm ci --no-audit --no-fund --loglevel=error
# One file at a time: each drives its own browser, and they share the machine's CPU.
status=0
for file in e2e/*.test.mjs; do
    node --test "$@" "$file" || status=1
done
exit $status

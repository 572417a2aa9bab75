#!/usr/bin/env bash
# Lighthouse 12.2.3 (pinned in web/tools/lighthouse/package-lock.json, from the npm registry)
# on the phone build in Debian's Chromium, served on 127.0.0.1: prints the median scores of
# three mobile runs (see web/tools/lighthouse/run.mjs). Builds the web preset first unless
# given a site folder. Never downloads a browser.
# usage: web/tools/lighthouse.sh [SITE_DIR] [--runs N]
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/packages.sh
sunwire_ensure_packages "${SUNWIRE_BASE_PACKAGES[@]}" "${SUNWIRE_WEB_PACKAGES[@]}"
if [ $# -eq 0 ] || [[ "$1" == --* ]]; then
    ./run.sh --web --build-only
fi
(cd web/tools/lighthouse && npm ci --no-audit --no-fund --loglevel=error)
exec node web/tools/lighthouse/run.mjs "$@"

#!/usr/bin/env bash
# Browser end-to-end tests of the phone build: Debian's Chromium driven by playwright-core
# (never `playwright install`: it would download a browser). Builds the web preset first.
# The tests load the page's test build (build/web/site-test); the page players get
# (build/web/site) is checked for its download and for having no test hooks.
# SUNWIRE_WEB_SITE=DIR and SUNWIRE_WEB_PLAYER_SITE=DIR test another build's folders instead.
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
# A file that fails runs once more: the walks by joystick depend on how fast a busy machine
# draws. A second failure fails the run. A pass on the second try is a flake to be mended, not
# absorbed: it is listed in retried.txt (one file a line, written afresh each run), which CI
# prints at its end.
retried=retried.txt
: >"$retried"
for file in e2e/*.test.mjs; do
    if ! node --test "$@" "$file"; then
        echo "browser tests: $file failed; running it once more"
        if node --test "$@" "$file"; then
            echo "browser tests: $file passed on its second run (flaky under load)"
            echo "tests/web/$file" >>"$retried"
        else
            status=1
        fi
    fi
done
exit $status

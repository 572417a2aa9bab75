#!/bin/sh
# Runs a GL test program on the current display, or under a private Xvfb server when there is
# none (24-bit screen: Mesa wants a true-colour visual for the GL context; -noreset, or the
# server resets when a test closes the last window and the next test finds no display).
if [ -n "$DISPLAY" ]; then
    exec "$@"
fi
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "no DISPLAY and no xvfb-run (install xvfb)" >&2
    exit 1
fi
exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$@"

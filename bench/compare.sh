#!/usr/bin/env bash
# Measures this checkout's desktop game side by side with an older commit's:
#
#   bench/compare.sh COMMIT [RUNS]
#
# builds COMMIT in a worktree of its own (under ${SUNWIRE_COMPARE_DIR:-/tmp/sunwire-compare},
# kept for the next run) and this checkout, then runs both binaries in turn, RUNS times (3 by
# default), for each case below: `--measure` offscreen at 540 x 960 by day and by night, by night
# at low quality, and by night at 1080 x 2340 on two raster threads (LP_NUM_THREADS=2, a slow
# phone's stand-in). Each line is one run; a case an old binary does not know (it ends with exit
# code 2 on an unknown option) shows as "-". The measuring runs answer the connectivity probe in
# the process: nothing is sent anywhere.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -lt 1 ]; then
    echo "usage: bench/compare.sh COMMIT [RUNS]" >&2
    exit 2
fi
commit=$(git rev-parse --verify --quiet "$1^{commit}") || {
    echo "bench/compare.sh: $1 is not a commit here" >&2
    exit 2
}
runs=${2:-3}
case "$runs" in
    '' | *[!0-9]*) echo "bench/compare.sh: RUNS takes a whole number, not $runs" >&2; exit 2 ;;
esac
frames=${SUNWIRE_COMPARE_FRAMES:-300}

old_tree="${SUNWIRE_COMPARE_DIR:-/tmp/sunwire-compare}/${commit:0:12}"
if [ ! -d "$old_tree" ]; then
    mkdir -p "$(dirname "$old_tree")"
    git worktree add --detach "$old_tree" "$commit" >/dev/null
fi

build() {
    echo "Building $1 ..." >&2
    (cd "$1" && cmake --preset native >/dev/null && cmake --build --preset native --target sunwire -- --quiet)
}
build "$old_tree"
build "$PWD"

run() {  # binary, then the case's environment and arguments
    local binary=$1 threads=$2
    shift 2
    local out
    local env=(env)
    [ -n "$threads" ] && env+=(LP_NUM_THREADS="$threads")
    if out=$("${env[@]}" xvfb-run -a -s "-screen 0 1280x1024x24" \
        "$binary" --measure "$frames" --hidden "$@" 2>/dev/null | grep '^measured'); then
        echo "$out"
    else
        echo "-"
    fi
}

cases=(
    "0|--at 13:00"
    "0|--at 22:00"
    "0|--at 22:00 --quality low"
    "2|--at 22:00 --width 1080 --height 2340"
)
for c in "${cases[@]}"; do
    threads=${c%%|*}
    read -r -a args <<<"${c#*|}"
    [ "$threads" = 0 ] && threads=""
    echo "== ${c#*|}${threads:+ (LP_NUM_THREADS=$threads)}"
    for ((i = 1; i <= runs; i++)); do
        echo "old ${commit:0:10}: $(run "$old_tree/build/native/app/sunwire" "$threads" "${args[@]}")"
        echo "new:            $(run "$PWD/build/native/app/sunwire" "$threads" "${args[@]}")"
    done
done

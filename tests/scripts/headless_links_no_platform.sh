#!/usr/bin/env bash
# The headless build stands without window, GPU, sound or network libraries: fail if any test
# or tool program of the build tree names GL, GLFW, OpenAL or curl among its libraries.
set -euo pipefail
build_dir=$1
found=0
while IFS= read -r -d '' program; do
    if readelf -d "$program" 2>/dev/null | grep -E 'NEEDED.*(libGL|libGLES|libEGL|libglfw|libopenal|libcurl)' >/dev/null; then
        echo "$program links a platform library:"
        readelf -d "$program" | grep -E 'NEEDED.*(libGL|libGLES|libEGL|libglfw|libopenal|libcurl)'
        found=1
    fi
done < <(find "$build_dir" -type f -perm -u+x \( -name '*_tests' -o -name '*_bench' -o -name 'sunwire_*' \) -print0)
exit "$found"

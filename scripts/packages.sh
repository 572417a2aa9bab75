# Sourced by run.sh and test.sh: makes sure the Debian packages a build needs are installed.
# As root it installs the missing ones with apt-get; otherwise it prints the exact command and
# stops, because a build that half-works without them only confuses.

sunwire_missing_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done
    echo "${missing[@]}"
}

sunwire_ensure_packages() {
    local missing
    missing=$(sunwire_missing_packages "$@")
    [ -z "$missing" ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Sunwire needs these Debian packages: $missing" >&2
        echo "Install them with:" >&2
        echo "  sudo apt-get update && sudo apt-get install -y $missing" >&2
        exit 1
    fi
    echo "Installing: $missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq >/dev/null
    # shellcheck disable=SC2086
    apt-get install -y -qq --no-install-recommends $missing >/dev/null
}

# What every build of the engine and its tests stands on.
SUNWIRE_BASE_PACKAGES=(g++ cmake ninja-build pkg-config libgtest-dev libgmock-dev
                       libbenchmark-dev libsqlite3-dev)

# What ./bench.sh adds for the benchmarks only: the peers measured beside our code (tweeny,
# header only, beside the tweens). The game and its tests never build against them.
SUNWIRE_BENCH_PACKAGES=(libtweeny-dev)

# What the desktop game adds: window and GL, sound, web requests.
# The font atlas baker reads stb_truetype and the CJK font at build time; the GL tests and
# screenshots run under Xvfb with Mesa's software rasteriser.
SUNWIRE_NATIVE_PACKAGES=(libglfw3-dev libgles-dev libegl-dev libopenal-dev libcurl4-openssl-dev
                         libstb-dev fonts-wqy-microhei xvfb xauth libgl1-mesa-dri)

# What the phone build adds: Emscripten (with its node), the font the atlas is baked from,
# terser for the glue's minification, and Debian's Chromium for the browser tests (npm
# brings playwright-core, never a browser).
SUNWIRE_WEB_PACKAGES=(emscripten nodejs node-terser libstb-dev fonts-wqy-microhei chromium)
# Debian's nodejs comes without npm; a node from elsewhere usually has its own.
if ! command -v npm >/dev/null 2>&1; then
    SUNWIRE_WEB_PACKAGES+=(npm)
fi

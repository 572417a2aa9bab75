# Sourced by run.sh, test.sh and tests/web/run.sh: builds a preset with progress a person can
# follow. On a terminal ninja keeps its own status line ("[ 42% 160/374] Building ...",
# rewritten in place); in a log (CI, a pipe) the hundreds of per-file lines become one line
# per tenth of the way. Compiler messages and failures always come through whole.
#   sunwire_build PRESET [TARGET...]

sunwire_build() {
    local preset=$1
    shift
    local args=(--build --preset "$preset")
    local target
    for target in "$@"; do
        args+=(--target "$target")
    done
    export NINJA_STATUS="[%p %f/%t] "
    if [ -t 1 ]; then
        cmake "${args[@]}"
        return
    fi
    local status
    local errexit=0
    [[ $- == *e* ]] && errexit=1
    set +e
    cmake "${args[@]}" | awk -v label="Building ($preset)" '
        /^\[ *[0-9]+% [0-9]+\/[0-9]+\] / {
            done = $0
            sub(/^\[ *[0-9]+% /, "", done)
            sub(/\].*/, "", done)
            split(done, count, "/")
            tenth = int(count[1] * 10 / count[2]) * 10
            if (tenth > shown) {
                print label ": " tenth "%"
                shown = tenth
                fflush()
            }
            next
        }
        /^ninja: no work to do/ { next }
        { print; fflush() }'
    status=${PIPESTATUS[0]}
    [ "$errexit" = 1 ] && set -e
    return "$status"
}

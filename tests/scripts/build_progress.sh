#!/usr/bin/env bash
# scripts/build.sh as a log sees it (no terminal): a build of many files shows a line per tenth
# of the way instead of a line per file (or nothing at all for minutes), compiler messages come
# through whole, and a failed build fails. A stand-in cmake prints what ninja prints.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
fake=$(mktemp -d)
trap 'rm -rf "$fake"' EXIT
cat >"$fake/cmake" <<'FAKE'
#!/usr/bin/env bash
# 200 edges as ninja prints them in a log, with the status format the helper asked for
# (ninja's own default "[%f/%t] " otherwise), and one warning on the way.
for i in $(seq 1 200); do
    if [ "${NINJA_STATUS:-}" = "[%p %f/%t] " ]; then
        printf '[%3d%% %d/200] Building CXX object obj%d.o\n' $((i * 100 / 200)) "$i" "$i"
    else
        printf '[%d/200] Building CXX object obj%d.o\n' "$i" "$i"
    fi
    [ "$i" = 50 ] && echo "warning: something to read"
done
exit "${FAKE_STATUS:-0}"
FAKE
chmod +x "$fake/cmake"
export PATH="$fake:$PATH"
source "$root/scripts/build.sh"

failures=0
out=$(sunwire_build headless </dev/null | cat)
status=$?
progress=$(grep -c '^Building (headless): [0-9]*%$' <<<"$out")
if [ "$status" -ne 0 ] || [ "$progress" -ne 10 ] || ! grep -q '^warning: something to read$' <<<"$out" ||
    [ "$(wc -l <<<"$out")" -ne 11 ] || ! grep -q 'Building (headless): 100%' <<<"$out"; then
    echo "FAIL: a log got (exit $status):"
    echo "$out"
    failures=$((failures + 1))
fi
FAKE_STATUS=1 sunwire_build headless </dev/null >/dev/null
if [ $? -eq 0 ]; then
    echo "FAIL: a failed build reported success"
    failures=$((failures + 1))
fi
[ "$failures" -eq 0 ] && echo "a log gets 10 progress lines and every message"
exit $((failures > 0))

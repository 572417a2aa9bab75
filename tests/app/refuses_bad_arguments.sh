#!/usr/bin/env bash
# Runs a program with arguments it must refuse: each run must exit with 2 before doing anything
# and print exactly one line that names the argument. Also checks that --help exits with 0.
#   refuses_bad_arguments.sh autoplay|desktop|gallery|fontbake PROGRAM
# The shipped desktop game also refuses the picture runs, which only sunwire_gallery has.
set -u
kind=$1
program=$2

# One case a line: the expected words of the message, a tab, then the arguments.
autoplay_cases=$'--days wants a whole number\t--days 1e9
--days wants a whole number\t--days 3x
--days wants a whole number\t--days 99999999999
--days wants a whole number\t--days 0
--seed wants a whole number\t--seed abc
--seed wants a whole number\t--seed -1
--expect-wins wants a whole number\t--expect-wins abc
--data-dir wants a directory\t--data-dir ""
--probe-url wants an http://\t--probe-url 127.0.0.1
--policy wants all|unlocks\t--policy most
--expect-unlock wants SLOTS:FIRST-LAST\t--expect-unlock 3:1-5x
--expect-unlock wants SLOTS:FIRST-LAST\t--expect-unlock 3:5-1
--expect-min-voltage wants a whole number\t--expect-min-voltage -3
--town wants a town code such as 12-K7QM\t--town 12-K7Q
--town wants a town code such as 12-K7QM\t--town 0-K7QM
--town plays its town from memory\t--town 12-K7QM --data-dir /tmp
--levels wants FROM-TO levels\t--levels 5-3
--levels wants FROM-TO levels\t--levels 1-x
--map wants a level or levels\t--map 0 a.png
--map wants a level or levels\t--map 1,,2 a.png
--map wants a PNG file\t--map 3
unknown argument "--bogus"\t--days 1 --bogus
--days wants a whole number\t--days'

desktop_cases=$'--hidden goes with --measure\t--hidden
--screenshot wants a file name\t--screenshot ""
--width wants a whole number from 16 to 4096\t--width 100000
--frames goes with --screenshot\t--frames 10
--screen wants home|play\t--screenshot a.png --screen win
--at wants a time of day\t--at 25:00
--gallery wants a directory\t--gallery ""
--town wants a town code such as 12-K7QM\t--town twelve
--town plays its town from memory\t--town 12-K7QM --data-dir /tmp
unknown argument "--bogus"\t--bogus'
pictures_elsewhere=$'taken by sunwire_gallery\t--gallery /nonexistent/g
taken by sunwire_gallery\t--screenshot /nonexistent/a.png'

# A size it would hang on, a word and a negative size; every file a build passes is needed.
fontbake_cases=$'--size wants a whole number from 8 to 256\t--size 100000
--size wants a whole number from 8 to 256\t--size abc
--size wants a whole number from 8 to 256\t--size -5
--size wants a whole number from 8 to 256\t--size 32.5
--font wants a font file\t--font ""
--out are all needed\t--font f.ttf --characters c.txt --size 32
unknown argument "x.ttf"\tx.ttf c.txt 32 out.cpp'

case "$kind" in
    autoplay) cases=$autoplay_cases ;;
    desktop) cases="$desktop_cases"$'\n'"$pictures_elsewhere" ;;
    gallery) cases=$desktop_cases ;;
    fontbake) cases=$fontbake_cases ;;
    *) echo "usage: $0 autoplay|desktop|gallery|fontbake PROGRAM" >&2; exit 2 ;;
esac

failures=0
while IFS=$'\t' read -r expected args; do
    # The arguments are words of this script's own table; "" stands for an empty argument.
    eval "set -- $args"
    err=$("$program" "$@" 2>&1 >/dev/null)
    status=$?
    lines=$(printf '%s\n' "$err" | wc -l)
    if [ "$status" -ne 2 ] || [ "$lines" -ne 1 ] || [[ "$err" != *"$expected"* ]]; then
        echo "FAIL: $args -> exit $status, $lines line(s): $err (wanted: $expected)"
        failures=$((failures + 1))
    fi
done <<<"$cases"

if ! "$program" --help >/dev/null 2>&1; then
    echo "FAIL: --help does not exit with 0"
    failures=$((failures + 1))
fi
[ "$failures" -eq 0 ] && echo "all refused with one line and exit code 2"
exit $((failures > 0))

#!/usr/bin/env bash
# The shipped desktop game carries no scripted player: no symbol of AutoPlayer, SpendingPolicy,
# PacingLog or GalleryScript in it. The picture program, which needs them, must have them, so
# a symbol table that names nothing cannot pass for a clean one.
#   ships_no_scripted_player.sh SHIPPED PICTURES
set -uo pipefail
shipped=$1
pictures=$2
pattern='scene::(AutoPlayer|SpendingPolicy|PacingLog|GalleryScript)\b'
count() { nm -C "$1" | grep -cE "$pattern"; }
status=0
if [ "$(count "$shipped")" -ne 0 ]; then
    echo "FAIL: $shipped carries the scripted player:"
    nm -C "$shipped" | grep -E "$pattern" | head -5
    status=1
fi
if [ "$(count "$pictures")" -eq 0 ]; then
    echo "FAIL: $pictures names no scripted player; the check would see nothing"
    status=1
fi
[ "$status" -eq 0 ] && echo "the shipped game carries no scripted player"
exit "$status"

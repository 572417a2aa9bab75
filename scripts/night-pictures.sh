#!/usr/bin/env bash
# Draws the README's pictures of the night on the desktop build: the day in play (13:00), the
# first night with its guidance (19:30) and the first town won. Each picture starts from a
# store of its own, seeded the way a player leaves it: a restart (so the game enters play at
# once), and for the win every socket of the first town lit and its battery cable plugged.
#   scripts/night-pictures.sh [OUT_DIR]   (default docs/)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
sunwire_ensure_packages "${SUNWIRE_PICTURE_PACKAGES[@]}"

out="${1:-docs}"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# seed DIR KEY=VALUE...: a fresh store in DIR holding these integers.
seed() {
    local dir="$1"
    shift
    mkdir -p "$dir"
    python3 - "$dir/progress.db" "$@" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.executescript("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
                 "PRAGMA application_id = 1398099543; PRAGMA user_version = 1;")
for pair in sys.argv[2:]:
    key, value = pair.split("=", 1)
    db.execute("INSERT INTO prefs VALUES (?, ?)", (key, int(value)))
db.commit()
PY
}

seed "$work/day" RestartGame=1
./run.sh --data-dir "$work/day" --screenshot "$out/guide-day.png" --at 13:00 --frames 90
seed "$work/night" RestartGame=1
./run.sh --data-dir "$work/night" --screenshot "$out/guide-night.png" --at 19:30 --frames 120
seed "$work/win" RestartGame=1 NightLevel=1 NightLitSockets=31 NightBatteryCables=1
./run.sh --data-dir "$work/win" --screenshot "$out/guide-win.png" --at 19:30 --frames 150

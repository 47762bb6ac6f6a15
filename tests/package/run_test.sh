#!/usr/bin/env bash
# `make run`'s way of starting the program, by a user who has never run it: installed into the
# build folder and started from there, it takes the history the build ships into the user's data
# folder and its settings into the user's config folder. The user's own history is still the one
# read after the next install (a rebuild), and nothing of the user's is written beside the program.
#   run_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source=$1
build=$2
tmp=$(mktemp -d "${TMPDIR:-/tmp}/yomikazu-run.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

export HOME=$tmp/home
export XDG_DATA_HOME=$HOME/.local/share XDG_CONFIG_HOME=$HOME/.config XDG_CACHE_HOME=$HOME/.cache
export XDG_RUNTIME_DIR=$tmp/run XDG_DATA_DIRS=$tmp/no-system-data
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=offscreen
start() { timeout 120 bash "$source/scripts/run.sh" "$build" --check-start; }

report=$(start) || fail "the program did not start and show its window (exit $?): $report"
history=$XDG_DATA_HOME/yomikazu/MVMLDB.MVD
shipped=$source/data/MVMLDB.MVD
grep -qxF "history: $history" <<<"$report" || fail "history read elsewhere: $report"
grep -qxF "settings: $XDG_CONFIG_HOME/yomikazu/mvwmini.ini" <<<"$report" ||
  fail "settings kept elsewhere: $report"
cmp "$shipped" "$history" || fail "the copy differs from the shipped history"
cmp "$source/data/prizes.csv" "$XDG_DATA_HOME/yomikazu/prizes.csv" ||
  fail "the copy differs from the shipped prizes"
draws=$(grep -c . "$shipped")
grep -qx "draws: $draws" <<<"$report" || fail "expected $draws draws: $report"

# A history of the user's own (shorter than the shipped one, so it shows which was read), then
# what a rebuild brings: another install, and another start.
head -n 100 "$shipped" >"$history"
report=$(start) || fail "the second start failed (exit $?): $report"
grep -qx "draws: 100" <<<"$report" || fail "the user's history was not the one read: $report"
strays=$(find "$build/run" \( -name 'MVMLDB.MVD*' -o -name mvwmini.ini -o -name proposals.jsonl \
  -o -name 'prizes.csv*' \) ! -path "$build/run/share/yomikazu/MVMLDB.MVD" \
  ! -path "$build/run/share/yomikazu/prizes.csv")
[ -z "$strays" ] || fail "user files beside the program: $strays"
echo "make run keeps the history and the settings in the user's folders"

#!/usr/bin/env bash
# The program copied alone with its history into an empty folder: it starts from there, reads
# that history and keeps its settings beside it.
set -euo pipefail
program=$1
history=$2
tmp=$(mktemp -d "${TMPDIR:-/tmp}/yomikazu-copied.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/folder" "$tmp/home"
cp "$program" "$tmp/folder/yomikazu"
cp "$history" "$tmp/folder/MVMLDB.MVD"
report=$(HOME=$tmp/home XDG_CONFIG_HOME=$tmp/home/config XDG_DATA_HOME=$tmp/home/data \
  XDG_CACHE_HOME=$tmp/home/cache QT_QPA_PLATFORM=offscreen \
  timeout 60 "$tmp/folder/yomikazu" --check-start) ||
  { echo "FAIL: the copied program did not start (exit $?)"; exit 1; }
grep -qxF "history: $tmp/folder/MVMLDB.MVD" <<<"$report" || { echo "FAIL: $report"; exit 1; }
grep -qxF "settings: $tmp/folder/mvwmini.ini" <<<"$report" || { echo "FAIL: $report"; exit 1; }
draws=$(grep -c . "$history")
grep -qx "draws: $draws" <<<"$report" || { echo "FAIL: expected $draws draws: $report"; exit 1; }

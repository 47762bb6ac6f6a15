#!/usr/bin/env bash
# The launcher on its own, its program library missing: it must say why it cannot start, in
# Japanese, and fail, not crash or start half a program.
set -euo pipefail
launcher=$1
tmp=$(mktemp -d "${TMPDIR:-/tmp}/yomikazu-launcher.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
cp "$launcher" "$tmp/yomikazu"
set +e
QT_QPA_PLATFORM=offscreen timeout 60 "$tmp/yomikazu" --check-start >"$tmp/out" 2>"$tmp/err"
status=$?
set -e
[ "$status" -eq 1 ] || { echo "FAIL: exit $status"; cat "$tmp/err"; exit 1; }
grep -q "yomikazu-program.so を読み込めないため、起動できません。" "$tmp/err" ||
  { echo "FAIL: no reason given"; cat "$tmp/err"; exit 1; }
[ ! -s "$tmp/out" ] || { echo "FAIL: it reported a start"; cat "$tmp/out"; exit 1; }

#!/usr/bin/env bash
# Installed (no files beside it) and started without a home: the start says why nothing can be
# kept, fails the start check, and writes nothing to the root folder, where Qt alone would put
# .local and .config.
set -euo pipefail
program=$1
tmp=$(mktemp -d "${TMPDIR:-/tmp}/yomikazu-nohome.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/bin"
cp "$program" "$tmp/bin/yomikazu"
before=$(ls -a /)
set +e
report=$(env -i PATH="$PATH" LC_ALL=C.UTF-8 TZ=Asia/Tokyo QT_QPA_PLATFORM=offscreen \
  XDG_RUNTIME_DIR="$tmp" LSAN_OPTIONS="${LSAN_OPTIONS:-}" \
  timeout 60 "$tmp/bin/yomikazu" --check-start 2>&1)
status=$?
set -e
[ "$status" -eq 1 ] || { echo "FAIL: exit $status, expected 1: $report"; exit 1; }
grep -qF "環境変数 HOME が設定されていません" <<<"$report" || { echo "FAIL: $report"; exit 1; }
grep -qx "draws: 0" <<<"$report" || { echo "FAIL: $report"; exit 1; }
[ "$(ls -a /)" = "$before" ] || { echo "FAIL: the root folder changed"; exit 1; }

#!/usr/bin/env bash
# Installed, with the user's data folder readable but not writable (a read-only file system as
# root, mode 0555 otherwise): every draw is still read, the start says why nothing can be saved
# and fails the start check, and nothing in the folder changes.
set -euo pipefail
program=$1
history=$2
tmp=$(mktemp -d "${TMPDIR:-/tmp}/yomikazu-readonly.XXXXXX")
data=$tmp/home/.local/share/yomikazu
trap 'chmod -R u+w "$tmp" 2>/dev/null; rm -rf "$tmp"' EXIT
mkdir -p "$tmp/bin" "$data"
cp "$program" "$tmp/bin/yomikazu"
cp "$history" "$data/MVMLDB.MVD"
echo '{"v":1}' >"$data/proposals.jsonl"
before=$(cd "$data" && ls -la --time-style=+%s.%N . && sha256sum ./*)

start=(env HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/home/.config" XDG_DATA_HOME="$tmp/home/.local/share"
  XDG_CACHE_HOME="$tmp/home/.cache" XDG_RUNTIME_DIR="$tmp" QT_QPA_PLATFORM=offscreen
  timeout 60 "$tmp/bin/yomikazu" --check-start)
set +e
if [ "$(id -u)" -eq 0 ]; then
  # Root writes into any folder whatever its mode: only a read-only mount stops it.
  command -v unshare >/dev/null && unshare -m true 2>/dev/null || { echo "SKIP: no mount namespace"; exit 77; }
  report=$(unshare -m bash -c 'mount --bind -o ro "$0" "$0" && exec "${@}"' "$data" "${start[@]}" 2>&1)
else
  chmod 0555 "$data"
  report=$("${start[@]}" 2>&1)
fi
status=$?
set -e
chmod -R u+w "$tmp"

[ "$status" -eq 1 ] || { echo "FAIL: exit $status, expected 1: $report"; exit 1; }
draws=$(grep -c . "$history")
grep -qx "draws: $draws" <<<"$report" || { echo "FAIL: expected $draws draws: $report"; exit 1; }
grep -qxF "history: $data/MVMLDB.MVD" <<<"$report" || { echo "FAIL: $report"; exit 1; }
grep -qF "「$data」を使えません" <<<"$report" || { echo "FAIL: the folder is not named: $report"; exit 1; }
grep -qF "保存はできません" <<<"$report" || { echo "FAIL: the reason is not said: $report"; exit 1; }
after=$(cd "$data" && ls -la --time-style=+%s.%N . && sha256sum ./*)
[ "$before" = "$after" ] || { echo "FAIL: the data folder changed"; exit 1; }
echo "read-only data folder: $draws draws shown, nothing written"

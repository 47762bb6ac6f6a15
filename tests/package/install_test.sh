#!/usr/bin/env bash
# The package unpacked into a scratch root and started from there by a user who has never run
# it: the package holds what a desktop needs, --help and --version answer without a display and
# a mistyped option is refused without one, the first start copies the shipped history into the
# user's data folder and reads every draw, the settings folder is the user's alone, and nothing is
# written under the root.
set -euo pipefail
deb=$1
tmp=$(mktemp -d "${TMPDIR:-/tmp}/yomikazu-install.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

root=$tmp/root
dpkg-deb -x "$deb" "$root"
share=$root/usr/share
id=com.example.Yomikazu
version=$(dpkg-deb -f "$deb" Version)

for f in bin/yomikazu share/yomikazu/MVMLDB.MVD share/yomikazu/prizes.csv share/applications/$id.desktop \
  share/metainfo/$id.metainfo.xml share/icons/hicolor/scalable/apps/$id.svg \
  share/man/man1/yomikazu.1.gz share/doc/yomikazu/copyright; do
  [ -f "$root/usr/$f" ] || fail "the package lacks /usr/$f"
done
for size in 32 64 256; do
  png=$share/icons/hicolor/${size}x${size}/apps/$id.png
  file "$png" | grep -q "PNG image data, $size x $size," || fail "no ${size}px icon: $(file "$png")"
done
desktop-file-validate "$share/applications/$id.desktop"
appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml" >/dev/null
grep -qx 'Exec=yomikazu' "$share/applications/$id.desktop" || fail "the entry starts something else"

snapshot() { (cd "$root" && find . -printf '%p %y %s %T@ %m %l\n' | sort); }
before=$(snapshot)

export HOME=$tmp/home
export XDG_DATA_HOME=$HOME/.local/share XDG_CONFIG_HOME=$HOME/.config XDG_CACHE_HOME=$HOME/.cache
export XDG_RUNTIME_DIR=$tmp/run XDG_DATA_DIRS=$tmp/no-system-data
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
program=$root/usr/bin/yomikazu

# No display and no platform named: these must answer without making an application.
[ "$("$program" --version)" = "yomikazu $version" ] || fail "--version: $("$program" --version)"
help=$("$program" --help)
[[ $help == "使い方: yomikazu "* && $help == *--version* ]] || fail "--help: $help"
status=0
refusal=$("$program" --bogus 2>&1 >/dev/null) || status=$?
[[ $status == 1 && $refusal == "不明なオプション: --bogus"* ]] || fail "--bogus (exit $status): $refusal"
[ -z "$(ls -A "$HOME")" ] || fail "--help, --version or --bogus wrote into the home folder"

report=$(QT_QPA_PLATFORM=offscreen timeout 60 "$program" --check-start) ||
  fail "the program did not start and show its window (exit $?)"
history=$XDG_DATA_HOME/yomikazu/MVMLDB.MVD
shipped=$share/yomikazu/MVMLDB.MVD
grep -qxF "history: $history" <<<"$report" || fail "history read elsewhere: $report"
grep -qxF "settings: $XDG_CONFIG_HOME/yomikazu/mvwmini.ini" <<<"$report" ||
  fail "settings kept elsewhere: $report"
cmp "$shipped" "$history" || fail "the copy differs from the shipped history"
# Eight items a draw, separated by commas or line breaks.
items=$(tr ',\r' '\n\n' <"$shipped" | grep -c .)
[ $((items % 8)) -eq 0 ] && [ "$items" -gt 0 ] || fail "the shipped history has $items items"
grep -qx "draws: $((items / 8))" <<<"$report" || fail "expected $((items / 8)) draws: $report"
[ "$(stat -c %a "$XDG_CONFIG_HOME/yomikazu")" = 700 ] || fail "the settings folder is not 0700"

after=$(snapshot)
[ "$before" = "$after" ] || fail "written under the root: $(diff <(echo "$before") <(echo "$after"))"
echo "the unpacked package starts, seeds $((items / 8)) draws and writes only in the user's folders"

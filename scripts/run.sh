#!/usr/bin/env bash
# Installs the build in <build>/run and starts the program from there, with any further arguments.
# There it takes the installed layout: the history it ships is copied into the user's data folder
# ($XDG_DATA_HOME/yomikazu) on the first start, the settings go to $XDG_CONFIG_HOME/yomikazu, and
# whatever the user adds stays there through rebuilds and `make clean`. Without a display, and
# with no Qt platform named, it runs under a virtual X server instead.
set -euo pipefail
build=$1
shift
prefix=$build/run
DESTDIR= cmake --install "$build" --prefix "$prefix" >/dev/null
program=$prefix/bin/yomikazu

# Until the per-user folders, `make run` kept the user's files beside the built program.
earlier=$build/src/app
if [ -e "$earlier/MVMLDB.MVD" ] || [ -e "$earlier/mvwmini.ini" ]; then
  echo "Files from an earlier \`make run\` are in $earlier, which \`make run\` no longer uses."
  echo "Move them to ${XDG_DATA_HOME:-~/.local/share}/yomikazu (the history, proposals.jsonl) and"
  echo "${XDG_CONFIG_HOME:-~/.config}/yomikazu (mvwmini.ini) to go on using them."
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found: starting under xvfb-run (nothing will be visible)."
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$program" "$@"
fi
exec "$program" "$@"

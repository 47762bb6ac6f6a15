#!/bin/sh
# Runs a command on a private session bus with a fresh, unlocked GNOME keyring, so a test can
# store secrets for real without touching the keyring of the person running it.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/private_home.sh"

# Inside the bus: the keyring, unlocked with an empty password on its standard input (an empty
# line: with no line at all the daemon makes no login keyring), then the test. The daemon leaves
# with the bus when dbus-run-session ends.
dbus-run-session -- sh -c '
    printf "\\n" | gnome-keyring-daemon --unlock --components=secrets >/dev/null || exit 1
    "$@"
' keyring "$@"

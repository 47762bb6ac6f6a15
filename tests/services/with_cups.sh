#!/bin/sh
# Runs a command against a private CUPS scheduler whose one queue, the default, writes each job
# as PDF into a file, so a test can print for real without touching the machine's printers.
# Exports CUPS_SERVER and YOMIKAZU_PRINT_OUTPUT (the file the queue writes).
set -u
tmp=$(mktemp -d "${TMPDIR:-/tmp}/yomikazu-cups.XXXXXX") || exit 1
cupsd_pid=
cleanup() {
    [ -n "$cupsd_pid" ] && kill "$cupsd_pid" 2>/dev/null && wait "$cupsd_pid" 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

# The scheduler runs its filters as the unprivileged lp user, who must reach these folders.
chmod 755 "$tmp"
mkdir -p "$tmp/conf" "$tmp/spool/tmp" "$tmp/log" "$tmp/cache" "$tmp/state" "$tmp/run"
chmod 1777 "$tmp/spool/tmp"
cat > "$tmp/conf/cupsd.conf" <<CONF
Listen $tmp/run/cups.sock
LogLevel info
WebInterface No
Browsing No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
cat > "$tmp/conf/cups-files.conf" <<CONF
FileDevice Yes
ServerRoot $tmp/conf
RequestRoot $tmp/spool
TempDir $tmp/spool/tmp
CacheDir $tmp/cache
StateDir $tmp/state
AccessLog $tmp/log/access_log
ErrorLog $tmp/log/error_log
PageLog $tmp/log/page_log
Printcap $tmp/printcap
ServerKeychain $tmp/ssl
CreateSelfSignedCerts no
CONF

cupsd -f -c "$tmp/conf/cupsd.conf" -s "$tmp/conf/cups-files.conf" &
cupsd_pid=$!
export CUPS_SERVER="$tmp/run/cups.sock"
unset PRINTER LPDEST

# "lpstat -r" exits 0 whether or not the scheduler runs: its text tells.
tries=0
until lpstat -r 2>/dev/null | grep -q "is running"; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ]; then
        echo "with_cups.sh: private cupsd did not start" >&2
        cat "$tmp/log/error_log" >&2 2>/dev/null
        exit 1
    fi
    sleep 0.1
done

export YOMIKAZU_PRINT_OUTPUT="$tmp/out.pdf"
lpadmin -p yomikazu-test -E -v "file:$YOMIKAZU_PRINT_OUTPUT" \
    -m lsb/usr/cupsfilters/Generic-PDF_Printer-PDF.ppd 2>/dev/null &&
    lpadmin -d yomikazu-test || { echo "with_cups.sh: cannot add the queue" >&2; exit 1; }

"$@"
status=$?
[ "$status" -ne 0 ] && cat "$tmp/log/error_log" >&2 2>/dev/null
exit "$status"

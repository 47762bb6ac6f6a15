# Owns the Secret Service's name on the session bus and never reads a message: every call to
# the keyring waits for an answer that does not come. Prints "ready" once it holds the name.
import sys
import time

import dbus

bus = dbus.SessionBus()
if bus.request_name("org.freedesktop.secrets") != dbus.bus.REQUEST_NAME_REPLY_PRIMARY_OWNER:
    sys.exit("could not own org.freedesktop.secrets")
print("ready", flush=True)
time.sleep(600)

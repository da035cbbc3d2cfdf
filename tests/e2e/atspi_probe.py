#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Pares de palabras developers
# SPDX-License-Identifier: MIT
"""What a screen reader learns of the running pares through AT-SPI.

atspi_probe.py state          prints "role ROLE", "type NAME" and "focused N"
                              (N list items that claim the keyboard focus)
atspi_probe.py events SECONDS prints "ready", then for SECONDS one line per
                              event: "name NAME" for a changed name, "focus
                              NAME" for an item or control that takes the focus
"""
import sys
import time

import pyatspi
from gi.repository import GLib


def find_window(timeout=10.0):
    """The program's window, once the program has joined the registry."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            desktop = pyatspi.Registry.getDesktop(0)
            for i in range(desktop.childCount):
                app = desktop.getChildAtIndex(i)
                if app is not None and app.name == "pares" and app.childCount > 0:
                    return app.getChildAtIndex(0)
        except Exception:  # the registry may still be starting
            pass
        if time.monotonic() > deadline:
            sys.exit("pares is not in the AT-SPI registry")
        time.sleep(0.2)


def descendants(node):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield child
            yield from descendants(child)


def state():
    window = find_window()
    print("role", window.getRoleName())
    focused = 0
    for node in descendants(window):
        role = node.getRole()
        if role == pyatspi.ROLE_LABEL and node.name.startswith("Tipo elegido"):
            print("type", node.name)
        if role == pyatspi.ROLE_LIST_ITEM and node.getState().contains(pyatspi.STATE_FOCUSED):
            focused += 1
    print("focused", focused)


def events(seconds):
    find_window()

    def heard(event):
        if event.type.startswith("object:property-change:accessible-name"):
            print("name", event.source.name, flush=True)
        elif event.type.startswith("object:state-changed:focused") and event.detail1 == 1:
            print("focus", event.source.name, flush=True)

    pyatspi.Registry.registerEventListener(
        heard, "object:property-change:accessible-name", "object:state-changed:focused")
    GLib.timeout_add(int(seconds * 1000), pyatspi.Registry.stop)
    GLib.idle_add(lambda: print("ready", flush=True) and False)
    pyatspi.Registry.start()


if __name__ == "__main__":
    if sys.argv[1:] == ["state"]:
        state()
    elif len(sys.argv) == 3 and sys.argv[1] == "events":
        events(float(sys.argv[2]))
    else:
        sys.exit(__doc__)

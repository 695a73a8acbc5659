#!/usr/bin/python3
"""Prints what a screen reader sees of one running application, read over AT-SPI.

Usage: atspi_tree.py PID
Finds the application of that process on the accessibility bus of the session bus in
DBUS_SESSION_BUS_ADDRESS (waiting up to 20 s for it to register) and prints one JSON list of
its objects: {"role", "name", "description", "states", "x", "y", "width", "height"} (screen
coordinates; no extents for objects without a component), with "text", their content, for
objects that show text, and for masked fields also "words", what a reader gets word by word.
Exits with 1 and a message on stderr when it cannot.
"""
import json
import os
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

REGISTER_TIMEOUT_S = 20
MAX_DEPTH = 200


def accessibility_bus_address():
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    reply = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                              None, GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, 10000, None)
    return reply.unpack()[0]


def find_application(atspi, pid):
    deadline = time.monotonic() + REGISTER_TIMEOUT_S
    while True:
        desktop = atspi.get_desktop(0)
        for index in range(desktop.get_child_count()):
            application = desktop.get_child_at_index(index)
            if application is not None and application.get_process_id() == pid:
                return application
        if time.monotonic() > deadline:
            return None
        time.sleep(0.1)  # polling the registry: the app registers on its own schedule


def describe(atspi, node):
    states = node.get_state_set().get_states()
    entry = {"role": node.get_role_name(), "name": node.get_name() or "",
             "description": node.get_description() or "",
             "states": [atspi.StateType(state).value_nick for state in states]}
    interfaces = node.get_interfaces()
    if "Component" in interfaces:
        extents = atspi.Component.get_extents(node, atspi.CoordType.SCREEN)
        entry.update(x=extents.x, y=extents.y, width=extents.width, height=extents.height)
    if "Text" in interfaces:
        count = atspi.Text.get_character_count(node)
        entry["text"] = atspi.Text.get_text(node, 0, count) or ""
        if entry["role"] == "password text":
            entry["words"] = "".join(
                atspi.Text.get_text_at_offset(node, offset, atspi.TextBoundaryType.WORD_START).content
                or "" for offset in range(count))
    return entry


def walk(atspi, node, depth, out):
    out.append(describe(atspi, node))
    if depth >= MAX_DEPTH:
        return
    for index in range(node.get_child_count()):
        child = node.get_child_at_index(index)
        if child is not None:
            walk(atspi, child, depth + 1, out)


def main():
    pid = int(sys.argv[1])
    # The registry's own address, not the one another session may have left on the X display.
    os.environ["AT_SPI_BUS_ADDRESS"] = accessibility_bus_address()
    from gi.repository import Atspi

    application = find_application(Atspi, pid)
    if application is None:
        sys.exit(f"process {pid} never appeared on the accessibility bus")
    nodes = []
    walk(Atspi, application, 0, nodes)
    json.dump(nodes, sys.stdout)


if __name__ == "__main__":
    main()

# The running editor seen through AT-SPI, for the checks that drive it as a
# screen reader would: its controls, their names, pressing them, and the
# frames the simulator's trace shows arriving. Every wait ends in ten
# seconds.
import re
import sys
import time

import pyatspi

DEADLINE_S = 10


def wait_for(what, check):
    end = time.time() + DEADLINE_S
    while time.time() < end:
        found = check()
        if found:
            return found
        time.sleep(0.1)
    sys.exit("timed out waiting for " + what)


def editor():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "ZEL100":
            return app
    return None


def controls(node, out, depth=0):
    try:
        role = node.getRoleName()
    except Exception:
        return
    if role in ("dial", "slider", "push button", "check box"):
        out.append(node)
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None and depth < 40:
            controls(child, out, depth + 1)


def tree():
    nodes = []
    controls(wait_for("the editor on the accessibility bus", editor), nodes)
    return nodes


def named(nodes, name):
    return next((n for n in nodes if n.name == name), None)


def trace_has(trace_path, command, value=""):
    """A frame the device received: "#LLLL" + class + value."""
    pattern = re.compile(r"^RX #[0-9A-F]{4}" + re.escape(command + value), re.M)
    with open(trace_path, encoding="utf-8", errors="replace") as f:
        return pattern.search(f.read()) is not None


def press(node):
    actions = node.queryAction()
    for i in range(actions.nActions):
        if actions.getName(i) == "Press":
            actions.doAction(i)
            return
    sys.exit(node.name + " has no Press action")


def bring_online(trace_path):
    online = wait_for("the ON-LINE key", lambda: named(tree(), "ON-LINE"))
    if not online.getState().contains(pyatspi.STATE_CHECKED):
        press(online)
    wait_for("ON-LINE", lambda: online.getState().contains(pyatspi.STATE_CHECKED))
    wait_for("the state read", lambda: trace_has(trace_path, "B5"))

# Drives the running editor through its accessibility tree only, as a screen
# reader would: every dial and key has a name and a role, the dials a value;
# ON-LINE is pressed by its action, the microphone master is set through its
# value, the microphone mute pressed by its action; the simulator's trace
# must show the commands that reach the device.
import re
import sys
import time

import pyatspi

trace_path = sys.argv[1]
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
    if role in ("dial", "push button", "check box"):
        out.append(node)
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None and depth < 40:
            controls(child, out, depth + 1)


def named(nodes, name):
    return next((n for n in nodes if n.name == name), None)


def trace_has(command, value=""):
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


def tree():
    nodes = []
    controls(wait_for("the editor on the accessibility bus", editor), nodes)
    return nodes


nodes = wait_for("the editor's controls", lambda: len(tree()) > 40 and tree())
dials = [n for n in nodes if n.getRoleName() == "dial"]
keys = [n for n in nodes if n.getRoleName() != "dial"]
unnamed = [n for n in nodes if not n.name]
if unnamed:
    sys.exit("controls without a name: %d" % len(unnamed))
for d in dials:
    d.queryValue().currentValue  # every dial has a value
print("dials %d, keys %d" % (len(dials), len(keys)))

online = named(keys, "ON-LINE")
if not online.getState().contains(pyatspi.STATE_CHECKED):
    press(online)
wait_for("ON-LINE", lambda: online.getState().contains(pyatspi.STATE_CHECKED))
wait_for("the state read", lambda: trace_has("B5"))
mic = named(dials, "Microphone master volume")


def set_master():
    # Refused while the state read holds the panels; taken once they are free.
    mic.queryValue().currentValue = 30
    return trace_has("A1", "A9")


wait_for("the master's A1", set_master)
press(named(tree(), "Mute microphone"))
wait_for("the mute", lambda: trace_has("F1", "MUTE MIC ON"))
print("ok")

# Drives the running editor through its accessibility tree only, as a screen
# reader would: every dial and key has a name and a role, the dials a value;
# ON-LINE is pressed by its action, the microphone master is set through its
# value, the microphone mute pressed by its action; the simulator's trace
# must show the commands that reach the device.
#   atspi_check.py <simulator trace>
import sys

from atspi_tree import bring_online, named, press, trace_has, tree, wait_for

trace_path = sys.argv[1]

nodes = wait_for("the editor's controls", lambda: len(tree()) > 40 and tree())
unnamed = [n for n in nodes if not n.name]
if unnamed:
    sys.exit("controls without a name: %d" % len(unnamed))
valued = [n for n in nodes if n.getRoleName() in ("dial", "slider")]
for n in valued:
    n.queryValue().currentValue  # every dial and slider has a value
print("dials and sliders %d, keys %d" % (len(valued), len(nodes) - len(valued)))

bring_online(trace_path)
mic = named(tree(), "Microphone master volume")


def set_master():
    # Refused while the state read holds the panels; taken once they are free.
    mic.queryValue().currentValue = 30
    return trace_has(trace_path, "A1", "A9")


wait_for("the master's A1", set_master)
press(named(tree(), "Mute microphone"))
wait_for("the mute", lambda: trace_has(trace_path, "F1", "MUTE MIC ON"))
print("ok")

# Brings the running editor ON-LINE through its accessibility tree, as a
# person with a screen reader would, and waits for its state read.
#   press_online.py <simulator trace>
import sys

import atspi_tree

atspi_tree.bring_online(sys.argv[1])

#!/usr/bin/env bash
# The layer check against small trees, one per case, then against the real
# tree, which must pass.
set -euo pipefail
checker=$1
source_root=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }

# name | exit code | text the output must hold | files: path=include,include ...
# Every file starts with "#pragma once" and a blank line, so its first
# include is on line 3.
cases='
down|0|every include goes down|src/ui/mainwindow/page.cpp=state/store.h,core/queue.h src/state/store.h=core/queue.h src/core/queue.h=
up|1|src/core/queue.h:3: includes ui/window.h|src/core/queue.h=ui/window.h src/ui/window.h=
beside the file|1|src/eq/curve.cpp:4: includes ../state/store.h|src/eq/curve.cpp=eq/axes.h,../state/store.h src/eq/axes.h= src/state/store.h=
vocabulary into the store|1|src/controls/switch.cpp:3: includes state/store.h|src/controls/switch.cpp=state/store.h src/state/store.h=
section logic into the window|1|src/sections/knob.h:3: includes ui/mainwindow/desk.h|src/sections/knob.h=ui/mainwindow/desk.h src/ui/mainwindow/desk.h=
circle in one layer|1|include each other in a circle|src/controls/scale.h=eq/axes.h src/eq/axes.h=controls/nearest.h src/controls/nearest.h=
one way in one layer|0|every include goes down|src/eq/axes.h=controls/nearest.h src/controls/nearest.h=
entry point|0|every include goes down|src/updater/main.cpp=updater/window/w.h src/updater/window/w.h=updater/engine.h src/updater/engine.h=
folder without a layer|1|src/newpart/thing.cpp: its folder has no layer|src/newpart/thing.cpp=core/queue.h src/core/queue.h=
header outside the tree|0|every include goes down|src/core/queue.h=QtCore/QString,ui/missing.h
'

while IFS='|' read -r name code text files; do
  [[ -n "$name" ]] || continue
  tree="$work/${name// /_}"
  for entry in $files; do
    path=${entry%%=*}
    includes=${entry#*=}
    mkdir -p "$(dirname "$tree/$path")"
    { echo "#pragma once"; echo; for inc in ${includes//,/ }; do echo "#include \"$inc\""; done; } >"$tree/$path"
  done
  set +e
  output=$(/usr/bin/python3 "$checker" --root "$tree" 2>&1)
  got=$?
  set -e
  [[ $got -eq $code ]] || fail "$name: exit $got, expected $code; output: $output"
  [[ "$output" == *"$text"* ]] || fail "$name: output lacks '$text': $output"
done <<<"$cases"

/usr/bin/python3 "$checker" --root "$source_root" || fail "the tree breaks the layer order"
echo "layer check: all cases hold"

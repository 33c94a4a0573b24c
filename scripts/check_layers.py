#!/usr/bin/python3
"""Checks the include layers of the tree.

Every folder of the sources belongs to a layer; a file may include headers of
its own layer and of the layers below, never of a layer above. Folders of one
layer may include each other, but not in a circle. An include is found as the
compiler finds it: beside the including file first, then from the include
roots. Headers outside the tree (Qt, the system) are not checked.

Usage: check_layers.py [--root DIR]   (default: the tree this script is in)
Prints every offending include as file:line and exits 1 when there is one.
"""

import argparse
import os
import pathlib
import posixpath
import re
import sys

# Lowest first. A folder's files, subfolders included, are in its layer
# unless a longer folder of the table says otherwise. Program entry points
# (main.cpp, *_main.cpp) sit in the programs layer wherever they are.
LAYERS = [
    ("core", ["src/core", "src/core/app", "src/core/link", "src/core/usb"]),
    ("vocabulary", ["src/controls", "src/eq"]),
    ("model", ["src/state", "src/presets", "src/upgrade"]),
    ("sections", ["src/sections"]),
    ("remote", ["src/remote"]),
    ("sheets", ["src/report"]),
    ("window", ["src/ui", "src/ui/controls", "src/ui/dialogs", "src/ui/logwindow", "src/ui/mainwindow", "src/ui/remocon", "src/upgrade/ui"]),
    ("programs", ["src/tools", "src/updater", "src/updater/platform", "src/updater/window", "sim"]),
    ("checks", ["bench", "tests"]),
]
PROGRAM_LAYER = "programs"
PROGRAM_FILE = re.compile(r"(^|_)main\.cpp$")

# Where a quoted include is looked for after the including file's folder.
INCLUDE_ROOTS = ["src", ".", "tests", "bench"]
# Every source file under these folders must lie in a folder of the table.
COVERED_ROOTS = ["src"]
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc"}
INCLUDE_LINE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def folder_of(rel_path):
    """The table folder a file belongs to (the longest match), or None."""
    best = None
    for _, folders in LAYERS:
        for folder in folders:
            if rel_path == folder or rel_path.startswith(folder + "/"):
                if best is None or len(folder) > len(best):
                    best = folder
    return best


LAYER_OF_FOLDER = {folder: rank for rank, (_, folders) in enumerate(LAYERS) for folder in folders}
LAYER_NAMES = [name for name, _ in LAYERS]
PROGRAM_RANK = LAYER_NAMES.index(PROGRAM_LAYER)


def is_program_file(rel_path):
    return PROGRAM_FILE.search(pathlib.PurePosixPath(rel_path).name) is not None


def rank_of(rel_path, folder):
    if is_program_file(rel_path):
        return max(PROGRAM_RANK, LAYER_OF_FOLDER[folder])
    return LAYER_OF_FOLDER[folder]


def tree_files(root):
    """Every file of the folders the check reads, as tree-relative paths."""
    tops = sorted({folder.split("/")[0] for _, folders in LAYERS for folder in folders} | set(COVERED_ROOTS))
    files = set()
    for top in tops:
        for directory, _, names in os.walk(root / top):
            rel_dir = pathlib.Path(directory).relative_to(root).as_posix()
            files.update(f"{rel_dir}/{name}" for name in names)
    return files


def resolve(files, including, name):
    """The tree-relative path of a quoted include, or None outside the tree."""
    for base in [posixpath.dirname(including)] + INCLUDE_ROOTS:
        candidate = posixpath.normpath(posixpath.join(base, name))
        if candidate in files:
            return candidate
    return None


def source_files(files):
    for rel in sorted(files):
        if posixpath.splitext(rel)[1] in SOURCE_SUFFIXES:
            if folder_of(rel) is not None or any(rel.startswith(r + "/") for r in COVERED_ROOTS):
                yield rel


def find_cycle_edges(edges):
    """Folder pairs of one layer that lie on a circle: Tarjan's components."""
    graph = {}
    for (a, b) in edges:
        graph.setdefault(a, set()).add(b)
        graph.setdefault(b, set())
    index, low, on_stack, stack, component = {}, {}, set(), [], {}
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in sorted(graph[v]):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            while True:
                w = stack.pop()
                on_stack.discard(w)
                component[w] = v
                if w == v:
                    break

    for v in sorted(graph):
        if v not in index:
            visit(v)
    return {(a, b) for (a, b) in edges if component[a] == component[b]}


def check(root):
    root = root.resolve()
    problems = []
    same_layer = {}  # (folder, folder) -> first include seen
    files = tree_files(root)
    for rel in source_files(files):
        folder = folder_of(rel)
        if folder is None:
            problems.append(f"{rel}: its folder has no layer in the table of scripts/check_layers.py")
            continue
        rank = rank_of(rel, folder)
        lines = (root / rel).read_text(encoding="utf-8", errors="replace").splitlines()
        for number, line in enumerate(lines, 1):
            match = INCLUDE_LINE.match(line)
            if not match:
                continue
            target = resolve(files, rel, match.group(1))
            if target is None:
                continue
            target_folder = folder_of(target)
            if target_folder is None or target_folder == folder:
                continue
            target_rank = rank_of(target, target_folder)
            if target_rank > rank:
                problems.append(
                    f"{rel}:{number}: includes {match.group(1)} ({target_folder}, layer "
                    f"{LAYER_NAMES[target_rank]}) from layer {LAYER_NAMES[rank]}, which is below it"
                )
            elif target_rank == rank:
                # Nothing includes an entry point, so it cannot close a circle.
                node = rel if is_program_file(rel) else folder
                same_layer.setdefault((node, target_folder), f"{rel}:{number}: includes {match.group(1)}")
    for edge in sorted(find_cycle_edges(same_layer.keys())):
        problems.append(
            f"{same_layer[edge]} ({edge[0]} -> {edge[1]}): these folders of layer "
            f"{LAYER_NAMES[LAYER_OF_FOLDER[edge[1]]]} include each other in a circle"
        )
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", type=pathlib.Path, default=pathlib.Path(__file__).resolve().parent.parent)
    args = parser.parse_args()
    problems = check(args.root)
    for problem in problems:
        print(problem)
    if problems:
        print(f"Layers: {len(problems)} include(s) break the layer order.", file=sys.stderr)
        return 1
    print("Layers: every include goes down.")
    return 0


if __name__ == "__main__":
    sys.exit(main())

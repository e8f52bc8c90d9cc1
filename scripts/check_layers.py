#!/usr/bin/env python3
"""Checks that every quoted #include of the source tree follows the layer picture of README.md.

Each layer may include its own headers and those of the layers below it in the picture, nothing
else; the Qt-free layers include no Qt header either. Prints one line per offending include
(file, line, the edge it draws) and exits with 1, or exits with 0 when the tree keeps the picture.

    scripts/check_layers.py [ROOT]      # ROOT defaults to the repository holding this script
"""
import os
import re
import sys

# The layers and the layers each one builds on directly: README.md draws the same graph. A layer
# may include everything it reaches through these edges. A path belongs to the longest layer
# folder it starts with, so platform/ui/grid/model is a layer of its own inside platform/ui.
LAYERS = {
    "platform/core": [],
    "platform/db": ["platform/core"],
    "memtable": ["platform/db"],
    "data": ["memtable"],
    "export/core": ["platform/core"],
    "export/xls": ["export/core"],
    "export/xlsx": ["export/core"],
    "platform/ui/grid/model": ["platform/db"],
    "platform/ui": ["platform/ui/grid/model"],
    "dialogs": ["platform/ui"],
    "export/grid": ["platform/ui", "export/xls"],
    "app": ["data", "dialogs", "export/grid", "export/xlsx"],
    "toolkit": ["data"],
    "tools": ["app", "toolkit"],
    "bench": ["tools"],
    "fuzz": ["tools"],
    "tests": ["tools"],
}

# Plain C++ layers: no Qt header, so that a command-line tool or another front end can use them.
QT_FREE = {"platform/core", "platform/db", "memtable", "data", "export/core", "export/xls",
           "export/xlsx", "platform/ui/grid/model", "toolkit"}

# Layers whose folders are siblings that build on the layers below and never on one another: each
# tool is a program of its own, and what two tools share lives in a layer below them (toolkit).
SIBLING_FOLDERS = {"tools"}

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".def", ".inc")
QUOTED_INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
QT_INCLUDE = re.compile(r"^\s*#\s*include\s*<(Q[^>]*)>")


def reachable(layer):
    """The layers `layer` may include, itself among them."""
    seen = {layer}
    pending = [layer]
    while pending:
        for below in LAYERS[pending.pop()]:
            if below not in seen:
                seen.add(below)
                pending.append(below)
    return seen


def layer_of(path):
    """The layer folder a repository-relative path lies in, or None."""
    best = None
    for layer in LAYERS:
        if path.startswith(layer + "/") and (best is None or len(layer) > len(best)):
            best = layer
    return best


def source_files(root):
    """Repository-relative paths of the source files in the layer folders."""
    for layer in sorted(LAYERS):
        top = os.path.join(root, layer)
        for folder, subfolders, files in os.walk(top):
            subfolders.sort()
            for name in sorted(files):
                path = os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")
                # A layer nested in this one is walked on its own.
                if name.endswith(SOURCE_SUFFIXES) and layer_of(path) == layer:
                    yield path


def sibling_of(layer, path):
    """The folder of a sibling layer that a repository-relative path lies in ("tools/kord-gen")."""
    parts = path[len(layer) + 1:].split("/")
    return layer + "/" + parts[0] if len(parts) > 1 else None


def check_file(root, path, allowed):
    """The offences of one file, as printable lines."""
    layer = layer_of(path)
    offences = []
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
        for number, line in enumerate(source, start=1):
            quoted = QUOTED_INCLUDE.match(line)
            if quoted:
                target = layer_of(quoted.group(1))
                # Includes by a path without a layer are the file's neighbours in its own folder.
                if target is not None and target not in allowed[layer]:
                    offences.append(f'{path}:{number}: {layer} -> {target} '
                                    f'(#include "{quoted.group(1)}") is not in the layer picture')
                elif target == layer and layer in SIBLING_FOLDERS:
                    own, other = sibling_of(layer, path), sibling_of(layer, quoted.group(1))
                    if own != other:
                        offences.append(f'{path}:{number}: {own} -> {other} '
                                        f'(#include "{quoted.group(1)}"): one tool builds on '
                                        f'another; what they share belongs in a layer below')
                continue
            qt = QT_INCLUDE.match(line)
            if qt and layer in QT_FREE:
                offences.append(f"{path}:{number}: {layer} -> Qt (#include <{qt.group(1)}>) "
                                f"in a layer without Qt")
    return offences


def check_tree(root):
    allowed = {layer: reachable(layer) for layer in LAYERS}
    offences = []
    for path in source_files(root):
        offences.extend(check_file(root, path, allowed))
    return offences


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    offences = check_tree(root)
    for offence in offences:
        print(offence)
    if offences:
        print(f"{len(offences)} include(s) break the layer picture of README.md", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

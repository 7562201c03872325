#!/usr/bin/env python3
"""Checks that the source folders include one another only downwards, as the layers allow.

Every `#include "folder/..."` in src/ must name the file's own folder or one that its row below
allows; src/app/desktop, src/app/cli and src/app/sim may include every folder but each other. No
file outside src/ui and src/app/desktop may include a QtWidgets header: the engine, the command-line
tool and the simulator build without widgets.

Usage: check-layers.py [--src DIR] [--qt-widgets-headers DIR]
Exits 1 and prints file:line: include - reason for every include that breaks a rule.
"""

import argparse
import os
import re
import subprocess
import sys

# folder: the folders it may include besides itself.
ALLOWED = {
    "core": set(),
    "math": {"core"},
    "setup": {"core", "math"},
    "link": {"core", "math", "setup"},
    "calibration": {"core", "math", "setup", "link"},
    "files": {"core", "math", "setup", "calibration"},
    "display": {"core", "math", "setup", "calibration", "files"},
    "tools": {"core", "math", "setup", "link", "calibration", "files", "display"},
    "sim": {"core", "math", "link"},
    "ui": {"core", "math", "setup", "link", "calibration", "files", "display", "tools"},
}
ENGINE_AND_UI = set(ALLOWED)
for app in ("app/desktop", "app/cli", "app/sim"):
    ALLOWED[app] = set(ENGINE_AND_UI)

# Folders that may include QtWidgets headers.
WIDGET_FOLDERS = {"ui", "app/desktop"}

PROJECT_INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SYSTEM_INCLUDE = re.compile(r"^\s*#\s*include\s+<([^>]+)>")
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")


def layer_of(relative_path):
    """The layer a path below src/ belongs to ("ui" for src/ui/<area>/, "app/cli" for src/app/cli/)."""
    parts = relative_path.replace(os.sep, "/").split("/")
    if len(parts) < 2:
        return None
    if parts[0] == "app":
        return "app/" + parts[1] if len(parts) > 2 else None
    return parts[0]


def find_widgets_headers(explicit):
    """The folder holding QtWidgets' class headers (QWidget, QDialog, ...), or None."""
    if explicit:
        return explicit
    for tool in ("qtpaths6", "qmake6", "qtpaths", "qmake"):
        try:
            out = subprocess.run([tool, "-query", "QT_INSTALL_HEADERS"], capture_output=True, text=True, timeout=20)
        except (OSError, subprocess.SubprocessError):
            continue
        folder = os.path.join(out.stdout.strip(), "QtWidgets")
        if out.returncode == 0 and os.path.isdir(folder):
            return folder
    for folder in ("/usr/include/x86_64-linux-gnu/qt6/QtWidgets", "/usr/include/aarch64-linux-gnu/qt6/QtWidgets",
                   "/usr/include/qt6/QtWidgets"):
        if os.path.isdir(folder):
            return folder
    return None


def widgets_header_names(folder):
    names = set()
    for entry in os.listdir(folder):
        path = os.path.join(folder, entry)
        if os.path.isfile(path):
            names.add(entry)
    # QtGui and QtCore classes that QtWidgets also forwards are not widgets.
    names.discard("QtWidgets")
    names.discard("QtWidgetsDepends")
    return names


def check(src, widget_headers):
    problems = []
    for dirpath, _, filenames in os.walk(src):
        for name in sorted(filenames):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.join(dirpath, name)
            relative = os.path.relpath(path, src).replace(os.sep, "/")
            layer = layer_of(relative)
            if layer is None:
                continue
            if layer not in ALLOWED:
                problems.append(f"src/{relative}: folder '{layer}' is not a known layer")
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = PROJECT_INCLUDE.match(line)
                    if m:
                        target = layer_of(m.group(1))
                        if target is not None and target != layer and target not in ALLOWED[layer]:
                            problems.append(f'src/{relative}:{number}: #include "{m.group(1)}" - '
                                            f"{layer} may not include {target}")
                        continue
                    m = SYSTEM_INCLUDE.match(line)
                    if m and layer not in WIDGET_FOLDERS:
                        header = m.group(1)
                        base = header.split("/")[-1]
                        if header.startswith("QtWidgets") or (widget_headers and "/" not in header
                                                              and base in widget_headers):
                            problems.append(f"src/{relative}:{number}: #include <{header}> - "
                                            f"a QtWidgets header outside src/ui and src/app/desktop")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser.add_argument("--src", default=os.path.join(root, "src"))
    parser.add_argument("--qt-widgets-headers", default=None,
                        help="folder with the QtWidgets class headers (found through qtpaths6 when not given)")
    args = parser.parse_args()
    folder = find_widgets_headers(args.qt_widgets_headers)
    if folder is None:
        print("check-layers: the QtWidgets headers were not found; pass --qt-widgets-headers DIR", file=sys.stderr)
        return 2
    problems = check(args.src, widgets_header_names(folder))
    for p in problems:
        print(p)
    if problems:
        print(f"check-layers: {len(problems)} include(s) break the layers")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

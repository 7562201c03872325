#!/usr/bin/env python3
"""Checks that the program reaches its commands through the typed members of MainActions.

A command looked up by name (`action("tbRef")`, `action(QStringLiteral(...))`, `action(name)` with a
string) fails only at run time when the name is misspelt; the members of MainActions fail to compile.
Only the main window's tables (src/app/desktop/frm_main.*) and the list itself (src/ui/main/) go from
a name to a command.

Usage: check-commands.py [--src DIR]
Exits 1 and prints file:line: text for every lookup by name outside those files.
"""

import argparse
import os
import re
import sys

ALLOWED = {"app/desktop/frm_main.cpp", "app/desktop/frm_main.h", "ui/main/main_actions.h", "ui/main/main_actions.cpp"}
# A call of action(...) on an object or pointer, or a host's action(name) override, with a name.
LOOKUP = re.compile(r"(?:\.|->|\b)action\(\s*(?:QStringLiteral|QString|QLatin1String|const\s+QString|\")")
SUFFIXES = (".h", ".hpp", ".cpp", ".cc")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--src", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src"))
    args = parser.parse_args()
    failures = []
    for folder, _, files in os.walk(args.src):
        for name in sorted(files):
            if not name.endswith(SUFFIXES):
                continue
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, args.src).replace(os.sep, "/")
            if relative in ALLOWED:
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    if LOOKUP.search(line):
                        failures.append(f"{relative}:{number}: {line.strip()} - reach the command as a member of MainActions")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

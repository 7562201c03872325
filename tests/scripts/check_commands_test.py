#!/usr/bin/env python3
"""The command check passes on the tree and fails, naming file and line, on lookups by name."""

import os
import subprocess
import sys
import tempfile

script, src = sys.argv[1], sys.argv[2]


def run(tree):
    return subprocess.run([sys.executable, script, "--src", tree], capture_output=True, text=True)


failures = []
on_tree = run(src)
if on_tree.returncode != 0:
    failures.append("the tree fails the check:\n" + on_tree.stdout)

cases = [
    ("app/desktop/gui_x_feature.cpp", 'm_main.action(QStringLiteral("tbRef"))->trigger();', True),
    ("ui/display/x_view.cpp", 'QAction* a = m_host.action(QString::fromLatin1(name));', True),
    ("app/desktop/gui_y_feature.cpp", 'main->action("Smith1");', True),
    ("ui/display/y_view.h", "virtual QAction* action(const QString& name) const = 0;", True),
    ("app/desktop/frm_main.cpp", 'return action(QStringLiteral("Exit1"));', False),
    ("app/desktop/gui_z_feature.cpp", "m_main.actions().tbRef->trigger(); menu->addAction(a);", False),
]
for relative, line, refused in cases:
    with tempfile.TemporaryDirectory() as tree:
        path = os.path.join(tree, relative)
        os.makedirs(os.path.dirname(path))
        with open(path, "w") as f:
            f.write("// a file\n" + line + "\n")
        out = run(tree)
        if refused and (out.returncode != 1 or f"{relative}:2:" not in out.stdout):
            failures.append(f"not refused: {relative}: {line}\n{out.stdout}")
        if not refused and out.returncode != 0:
            failures.append(f"refused: {relative}: {line}\n{out.stdout}")

for f in failures:
    print(f)
sys.exit(1 if failures else 0)

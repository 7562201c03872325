#!/usr/bin/env python3
"""The layer check: passes on the project's tree, and on a small tree of its own fails for each kind
of include that breaks the layers, naming the file, the line and the include.

Usage: check_layers_test.py CHECK_SCRIPT SRC_DIR
"""

import os
import subprocess
import sys
import tempfile
import unittest

CHECK = None
SRC = None


def run_check(src, widgets_dir):
    return subprocess.run([sys.executable, CHECK, "--src", src, "--qt-widgets-headers", widgets_dir],
                          capture_output=True, text=True, timeout=120)


class LayerCheck(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.root = self.tmp.name
        # A stand-in for QtWidgets' class headers.
        self.widgets = os.path.join(self.root, "QtWidgets")
        os.makedirs(self.widgets)
        for header in ("QWidget", "QDialog", "QApplication"):
            open(os.path.join(self.widgets, header), "w").close()
        self.src = os.path.join(self.root, "src")

    def tearDown(self):
        self.tmp.cleanup()

    def write(self, path, lines):
        full = os.path.join(self.src, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            f.write("\n".join(lines) + "\n")

    def test_the_project_tree_keeps_its_layers(self):
        result = subprocess.run([sys.executable, CHECK, "--src", SRC], capture_output=True, text=True, timeout=120)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_allowed_includes_pass(self):
        self.write("core/session.h", ["#pragma once", "#include <QString>"])
        self.write("math/cpx.h", ['#include "core/session.h"'])
        self.write("link/protocol.cpp", ['#include "link/protocol.h"', '#include "setup/limits.h"'])
        self.write("sim/model.cpp", ['#include "link/protocol.h"', "#include <QObject>"])
        self.write("ui/display/chart_widget.cpp", ['#include "display/chart.h"', '#include "ui/setup/frm_x.h"',
                                                   "#include <QWidget>"])
        self.write("app/desktop/main.cpp", ['#include "sim/model.h"', '#include "ui/display/chart_widget.h"',
                                            "#include <QApplication>"])
        self.write("app/cli/cli.cpp", ['#include "sim/model.h"', '#include "display/chart.h"'])
        result = run_check(self.src, self.widgets)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_each_wrong_include_is_named_with_file_and_line(self):
        cases = [
            ("core/session.cpp", '#include "link/protocol.h"', "core may not include link"),
            ("math/cpx.cpp", '#include "calibration/correction.h"', "math may not include calibration"),
            ("link/sweep.cpp", '#include "ui/setup/frm_num_entry.h"', "link may not include ui"),
            ("calibration/acq.cpp", '#include "sim/pty_simulator.h"', "calibration may not include sim"),
            ("display/chart.cpp", '#include "app/desktop/frm_main.h"', "display may not include app/desktop"),
            ("ui/calibration/frm_ref.cpp", '#include "sim/sim_instrument.h"', "ui may not include sim"),
            ("app/cli/cli_png.cpp", '#include "app/desktop/frm_main.h"', "app/cli may not include app/desktop"),
            ("display/painter.cpp", "#include <QWidget>", "a QtWidgets header"),
            ("app/cli/cli_main.cpp", "#include <QApplication>", "a QtWidgets header"),
            ("link/port.cpp", "#include <QtWidgets/QDialog>", "a QtWidgets header"),
        ]
        for path, include, reason in cases:
            with self.subTest(path=path, include=include):
                self.tearDown()
                self.setUp()
                self.write(path, ["// a comment line", include])
                result = run_check(self.src, self.widgets)
                self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                self.assertIn(f"src/{path}:2: {include}", result.stdout)
                self.assertIn(reason, result.stdout)


if __name__ == "__main__":
    CHECK, SRC = sys.argv[1], sys.argv[2]
    unittest.main(argv=[sys.argv[0]], verbosity=2)

#!/usr/bin/env python3
"""The desktop installation: `cmake --install BUILD --prefix P` into a temporary prefix, the files it
puts there checked with the desktop's own validators, and the installed programs run from the prefix.

Usage: install_test.py --build BUILD_DIR [--cmake CMAKE]
"""

import argparse
import os
import re
import struct
import subprocess
import sys
import tempfile
import unittest

APP_ID = "org.corvane.Corvane"
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
LIMIT_S = 120  # a guard against a hung process, not a timing requirement

ARGS = None


def run(command, env=None):
    return subprocess.run(command, capture_output=True, text=True, timeout=LIMIT_S, env=env)


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", head[16:24])


class DesktopInstall(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory(prefix="corvane-install-")
        cls.prefix = os.path.join(cls.tmp.name, "prefix")
        done = run([ARGS.cmake, "--install", ARGS.build, "--prefix", cls.prefix])
        if done.returncode != 0:
            raise AssertionError("cmake --install failed:\n" + done.stdout + done.stderr)

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def path(self, *parts):
        return os.path.join(self.prefix, *parts)

    def environment(self):
        """A user of the installed program: own home, own data folder, no display."""
        env = dict(os.environ)
        env["HOME"] = os.path.join(self.tmp.name, "home")
        env["XDG_DATA_HOME"] = os.path.join(self.tmp.name, "xdg-data")
        env["QT_QPA_PLATFORM"] = "offscreen"
        env["LC_ALL"] = "C"
        return env

    def test_the_three_programs_run_from_the_prefix(self):
        for program in ("corvane", "corvane-cli", "corvane-sim"):
            self.assertTrue(os.access(self.path("bin", program), os.X_OK), program)
        version = run([self.path("bin", "corvane"), "--version"], self.environment())
        self.assertEqual(version.returncode, 0, version.stderr)
        self.assertTrue(version.stdout.startswith("corvane 1."), version.stdout)
        cli = run([self.path("bin", "corvane-cli"), "--help"], self.environment())
        self.assertEqual(cli.returncode, 0, cli.stderr)
        self.assertIn("corvane-cli", cli.stdout)

    def test_the_installed_program_keeps_its_data_in_the_user_data_folder(self):
        env = self.environment()
        shot = os.path.join(self.tmp.name, "window.png")
        # The prefix is writable here, as a user's own ~/.local would be: the data still go to the
        # user's data folder, never into the installation.
        done = run([self.path("bin", "corvane"), "--simulate", "--screenshot", shot], env)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertIsNotNone(png_size(shot))
        data = os.path.join(env["XDG_DATA_HOME"], "corvane")
        self.assertTrue(os.path.isfile(os.path.join(data, "corvane.INI")), os.listdir(env["XDG_DATA_HOME"]))
        for folder in ("Calibration", "Export", "Saved", "Scheduled", "BackGround"):
            self.assertTrue(os.path.isdir(os.path.join(data, folder)), folder)
        self.assertEqual(sorted(os.listdir(self.path("bin"))), ["corvane", "corvane-cli", "corvane-sim"])

    def test_the_desktop_entry_is_valid_and_names_the_installed_program_and_icon(self):
        entry = self.path("share", "applications", APP_ID + ".desktop")
        done = run(["desktop-file-validate", entry])
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        self.assertNotIn("error", (done.stdout + done.stderr).lower())
        with open(entry, encoding="utf-8") as f:
            text = f.read()
        self.assertRegex(text, r"(?m)^Exec=corvane$")
        self.assertRegex(text, r"(?m)^Icon=" + re.escape(APP_ID) + "$")
        self.assertTrue(os.access(self.path("bin", "corvane"), os.X_OK))

    def test_the_icon_is_in_the_hicolor_theme_as_svg_and_in_every_size(self):
        svg = self.path("share", "icons", "hicolor", "scalable", "apps", APP_ID + ".svg")
        with open(svg, encoding="utf-8") as f:
            self.assertIn("<svg", f.read())
        for size in ICON_SIZES:
            png = self.path("share", "icons", "hicolor", "%dx%d" % (size, size), "apps", APP_ID + ".png")
            self.assertEqual(png_size(png), (size, size), png)

    def test_the_metainfo_is_valid_and_its_screenshot_is_installed(self):
        metainfo = self.path("share", "metainfo", APP_ID + ".metainfo.xml")
        done = run(["appstreamcli", "validate", "--no-net", metainfo])
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        with open(metainfo, encoding="utf-8") as f:
            text = f.read()
        self.assertIn("<launchable type=\"desktop-id\">%s.desktop</launchable>" % APP_ID, text)
        self.assertNotIn("@", re.sub(r"<!--.*?-->", "", text, flags=re.S), "a placeholder was left unfilled")
        images = re.findall(r"<image>([^<]+)</image>", text)
        self.assertTrue(images)
        for image in images:
            self.assertIsNotNone(png_size(self.path("share", "corvane", "manual", os.path.basename(image))), image)

    def test_the_manual_is_installed_with_every_picture_it_shows(self):
        manual = self.path("share", "corvane", "manual", "manual.md")
        with open(manual, encoding="utf-8") as f:
            text = f.read()
        self.assertIn("dialout", text.split("\n## Starting")[0], "the first page says how to reach the port")
        pictures = re.findall(r"!\[[^\]]*\]\(([^)\s]+)\)", text)
        self.assertTrue(pictures)
        for picture in pictures:
            self.assertIsNotNone(png_size(os.path.join(os.path.dirname(manual), picture)), picture)

    def test_the_udev_example_grants_the_dialout_group_and_nothing_wider(self):
        rules = self.path("share", "doc", "corvane", "examples", "60-corvane-usb-serial.rules")
        with open(rules, encoding="utf-8") as f:
            lines = [line for line in f.read().splitlines() if line.strip() and not line.startswith("#")]
        self.assertTrue(lines)
        for line in lines:
            self.assertRegex(line, r'^SUBSYSTEM=="tty", ATTRS\{idVendor\}=="[0-9a-f]{4}", '
                                   r'ATTRS\{idProduct\}=="[0-9a-f]{4}", ')
            self.assertIn('GROUP="dialout"', line)
            self.assertIn('MODE="0660"', line)
            self.assertNotIn("uaccess", line)
            self.assertNotIn("OWNER", line)
            self.assertNotIn("RUN", line)


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--cmake", default="cmake")
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()

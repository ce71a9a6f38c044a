"""The real program in a virtual display, driven as a user drives it and read as a screen
reader reads it.

Keys and clicks go through the X server (xdotool); everything read of the window comes over
the desktop's accessibility bus (AT-SPI, through pyatspi). Run under dbus-run-session, so that
the program and the reader find the same session bus and, through it, the same accessibility
bus. Runs with Debian's /usr/bin/python3, where python3-pyatspi lives.
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

# How long a change that a key or a click causes may take to show on the bus.
SETTLE_SECONDS = 10.0


class BusFailure(AssertionError):
    pass


def _pump_events():
    """Hands the events the bus brought to the listeners (they arrive on GLib's main loop)."""
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def _wait(condition, seconds=SETTLE_SECONDS, step=0.05):
    """Polls `condition` until it gives a true value, which it returns; None on timeout."""
    deadline = time.monotonic() + seconds
    while True:
        _pump_events()
        try:
            value = condition()
        except Exception:  # an object that went away while read: read again
            value = None
        if value:
            return value
        if time.monotonic() > deadline:
            return None
        time.sleep(step)


class VirtualDisplay:
    """An Xvfb server on a display number it picks itself."""

    def __init__(self):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
             "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as numbers:
            number = numbers.readline().strip()
        if not number:
            raise BusFailure("Xvfb did not start")
        self.name = ":" + number

    def close(self):
        self.process.terminate()
        self.process.wait(10)


class Program:
    """build/app/lumivex started in an empty temporary folder, seen over the bus."""

    def __init__(self, executable, display):
        self.folder = tempfile.mkdtemp(prefix="lumivex-e2e-")
        self.display = display
        self.environment = dict(os.environ)
        self.environment.update({
            "DISPLAY": display.name,
            "QT_QPA_PLATFORM": "xcb",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "QT_ACCESSIBILITY": "1",
            "LC_ALL": "C.UTF-8",
        })
        os.environ["DISPLAY"] = display.name
        self.process = subprocess.Popen([executable], cwd=self.folder, env=self.environment,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self.app = _wait(self._find_application, 30)
        if not self.app:
            self.process.kill()
            out, err = self.process.communicate()
            raise BusFailure("the program never showed on the accessibility bus; stderr:\n" +
                             err.decode(errors="replace"))
        self.window = _wait(lambda: self.find(role=pyatspi.ROLE_FRAME), 30)
        if not self.window:
            raise BusFailure("no main window on the bus:\n" + self.dump())
        # No window manager runs: the pointer over the window gives it the keyboard.
        extents = self.window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        self.xdotool("mousemove", str(extents.x + 5), str(extents.y + 5))
        self.window_id = _wait(lambda: self._xdotool_output(
            "search", "--sync", "--onlyvisible", "--pid", str(self.process.pid)).split()[:1])
        self.focus_main_window()

    def focus_main_window(self):
        """Gives the main window the keyboard again, as a window manager would once a dialog
        over it closed."""
        if self.window_id:
            self.xdotool("windowfocus", "--sync", self.window_id[0])
        self.wait_for(lambda: self.window.getState().contains(pyatspi.STATE_ACTIVE),
                      "the main window to become active")

    def _find_application(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            app = desktop.getChildAtIndex(index)
            try:
                if app is not None and app.get_process_id() == self.process.pid:
                    return app
            except Exception:
                continue
        return None

    # ---- What the bus shows ----

    def refresh(self):
        """Forgets what the reader cached, so the next read asks the program."""
        self.app.clear_cache()

    def objects(self, root=None):
        """Every object under `root` (the application), depth first; a table without its cells."""
        self.refresh()
        found = []

        def walk(node, depth):
            if node is None or depth > 60:
                return
            found.append(node)
            try:
                if node.getRole() == pyatspi.ROLE_TABLE:
                    return  # its cells are read through the table
                children = [node.getChildAtIndex(index) for index in range(node.childCount)]
            except Exception:  # gone while read
                return
            for child in children:
                walk(child, depth + 1)

        walk(root or self.app, 0)
        return found

    def find(self, name=None, role=None, root=None, showing=True):
        """The first object with this name (a string, or a compiled pattern) and role."""
        for node in self.objects(root):
            try:
                if role is not None and node.getRole() != role:
                    continue
                if name is not None:
                    if isinstance(name, str) and node.name != name:
                        continue
                    if not isinstance(name, str) and not name.search(node.name or ""):
                        continue
                if showing and not node.getState().contains(pyatspi.STATE_SHOWING):
                    continue
                return node
            except Exception:
                continue
        return None

    def need(self, name=None, role=None, root=None):
        node = _wait(lambda: self.find(name, role, root))
        if not node:
            raise BusFailure("nothing named %r with role %s on the bus:\n%s" %
                             (name, role and pyatspi.Role(role), self.dump()))
        return node

    def text_of(self, node):
        """What an editable field holds, through its text interface."""
        self.refresh()
        text = node.queryText()
        return text.getText(0, text.characterCount)

    def focused(self):
        """The control that has the keyboard focus: the last focused object shown (the tab bar
        marks its current tab focused whatever holds the focus)."""
        found = None
        for node in self.objects():
            try:
                states = node.getState()
                if (states.contains(pyatspi.STATE_FOCUSED) and
                        states.contains(pyatspi.STATE_SHOWING) and
                        node.getRole() not in (pyatspi.ROLE_PAGE_TAB,
                                               pyatspi.ROLE_PAGE_TAB_LIST)):
                    found = node
            except Exception:
                continue
        return found

    def labels_of(self, node):
        names = []
        for relation in node.getRelationSet():
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
                for index in range(relation.getNTargets()):
                    names.append(relation.getTarget(index).name)
        return names

    def wait_for(self, condition, what):
        if not _wait(condition):
            raise BusFailure("waited in vain for %s; the bus showed:\n%s" % (what, self.dump()))

    def dump(self):
        """The tree the bus shows, one object a line: role, name, states, text."""
        lines = []
        try:
            self.refresh()
        except Exception:
            pass

        def walk(node, depth):
            if node is None or depth > 60:
                return
            try:
                states = node.getState()
                if not states.contains(pyatspi.STATE_SHOWING) and depth > 1:
                    return
                marks = [name for state, name in ((pyatspi.STATE_FOCUSED, "focused"),
                                                  (pyatspi.STATE_CHECKED, "checked"),
                                                  (pyatspi.STATE_ACTIVE, "active"))
                         if states.contains(state)]
                line = "%s%s %r" % ("  " * depth, node.getRoleName(), node.name)
                if node.description:
                    line += " description=%r" % node.description
                if marks:
                    line += " [" + ",".join(marks) + "]"
                try:
                    text = node.queryText()
                    line += " text=%r" % text.getText(0, min(text.characterCount, 80))
                except NotImplementedError:
                    pass
                labels = self.labels_of(node)
                if labels:
                    line += " labelled-by=%r" % labels
                lines.append(line)
                if node.getRole() == pyatspi.ROLE_TABLE:
                    return  # its cells are read apart
                for index in range(node.childCount):
                    walk(node.getChildAtIndex(index), depth + 1)
            except Exception as error:
                lines.append("%s(gone: %s)" % ("  " * depth, error))

        try:
            walk(self.app, 0)
        except Exception as error:
            lines.append("(the application left the bus: %s)" % error)
        return "\n".join(lines)

    def listen_for_names(self):
        """Starts recording the names that the program announces as changed, as (role, name)
        pairs, in the list it returns: what a screen reader is told without asking."""
        heard = []

        def on_event(event):
            try:
                if event.host_application.get_process_id() == self.process.pid:
                    heard.append((event.source.getRole(), event.source.name))
            except Exception:
                pass

        pyatspi.Registry.registerEventListener(on_event, "object:property-change:accessible-name")
        return heard

    # ---- What a user does ----

    def xdotool(self, *arguments):
        subprocess.run(["xdotool"] + list(arguments), env=self.environment, check=True)

    def _xdotool_output(self, *arguments):
        return subprocess.run(["xdotool"] + list(arguments), env=self.environment,
                              capture_output=True, text=True).stdout

    def keys(self, *names):
        for name in names:
            self.xdotool("key", "--delay", "40", name)
            time.sleep(0.05)

    def type(self, text):
        self.xdotool("type", "--delay", "40", text)
        time.sleep(0.1)

    def click(self, node):
        extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        x = extents.x + extents.width // 2
        y = extents.y + extents.height // 2
        self.xdotool("mousemove", "--sync", str(x), str(y), "click", "1")
        time.sleep(0.15)

    # ---- The end ----

    def close(self):
        """File > Exit, by the keyboard; the program must end by itself with status 0 and leave
        its backup."""
        if self.process.poll() is None:
            self.focus_main_window()
            self.keys("alt+f")
            self.need("Exit", pyatspi.ROLE_MENU_ITEM)
            self.keys("x")
        try:
            self.process.wait(30)
        except subprocess.TimeoutExpired:
            self.process.kill()
            raise BusFailure("the program did not close:\n" + self.dump())
        err = self.process.stderr.read().decode(errors="replace")
        if self.process.returncode != 0:
            raise BusFailure("the program ended with status %d:\n%s" %
                             (self.process.returncode, err))
        if not os.path.exists(os.path.join(self.folder, "Bak.log")):
            raise BusFailure("the program closed without writing Bak.log")
        shutil.rmtree(self.folder, ignore_errors=True)

    def kill(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGKILL)
            self.process.wait(10)
        shutil.rmtree(self.folder, ignore_errors=True)


def expect_equal(program, seen, expected, what):
    if seen != expected:
        raise BusFailure("%s: the bus gave %r, expected %r; the bus showed:\n%s" %
                         (what, seen, expected, program.dump()))


def expect_soon(program, read, expected, what):
    """Reads again until `read()` gives `expected` or the time is up."""
    last = [None]

    def matches():
        try:
            last[0] = read()
        except Exception as error:  # shown if it never reads
            last[0] = "(reading failed: %r)" % error
            return False
        if hasattr(expected, "search"):
            return bool(expected.search(last[0] or ""))
        return last[0] == expected

    if not _wait(matches):
        raise BusFailure("%s: the bus gave %r, expected %r; the bus showed:\n%s" %
                         (what, last[0], getattr(expected, "pattern", expected), program.dump()))


def run(scenarios, argv):
    """Runs the scenario named on the command line, each in a program of its own."""
    if len(argv) != 3 or argv[2] not in scenarios:
        sys.stderr.write("usage: %s PROGRAM SCENARIO (one of %s)\n" %
                         (argv[0], ", ".join(scenarios)))
        return 2
    executable, name = argv[1], argv[2]
    display = VirtualDisplay()
    program = None
    try:
        program = Program(executable, display)
        scenarios[name](program)
        program.close()
        print("%s: passed" % name)
        return 0
    except BusFailure as failure:
        print("%s: FAILED\n%s" % (name, failure), file=sys.stderr)
        return 1
    finally:
        if program:
            program.kill()
        display.close()

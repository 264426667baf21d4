# SPDX-License-Identifier: GPL-3.0-or-later
"""The program as a screen reader reads it, through AT-SPI.

With the program started (by run.sh) on a folder whose log holds YO9XYZ in
this hour: every control the focus can rest on in the station dialog and
in the main window has a name of its own; the dialog closes with Enter;
YO9XYZ typed into the Call field is told to the reader as a change of the
focused field's description, which starts with "Dublura: ".
Usage: read_duplicate.py PROGRAM_PID"""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

DIALOG = "Introducere date pentru formatul Cabrillo"
MAIN = "YO8TST"


def fail(message):
    sys.exit("read_duplicate: " + message)


def wait_for(what, find, seconds=30):
    """What find() returns once it is something, trying for a while."""
    for _ in range(seconds * 10):
        try:
            found = find()
        except GLib.Error:
            found = None  # an object gone while it was read
        if found:
            return found
        time.sleep(0.1)
    fail("no " + what + " after %d s" % seconds)


def has(accessible, state):
    return accessible.getState().contains(state)


def descendants(accessible):
    for child in accessible:
        if child is not None:
            yield child
            yield from descendants(child)


def program(pid):
    for application in pyatspi.Registry.getDesktop(0):
        if application is not None and application.get_process_id() == pid:
            return application
    return None


def window(application, name):
    for child in application:
        if child is not None and child.name == name and has(
                child, pyatspi.STATE_SHOWING):
            return child
    return None


def focused(window_):
    for accessible in descendants(window_):
        if has(accessible, pyatspi.STATE_FOCUSED) and accessible.childCount == 0:
            return accessible
    return None


def check_names(window_):
    """Every control the focus can rest on has a name no other one has; a
    list, named by its value, is labelled by its caption."""
    controls = [
        accessible for accessible in descendants(window_)
        if has(accessible, pyatspi.STATE_FOCUSABLE)
        and has(accessible, pyatspi.STATE_SHOWING)
        and accessible.getRole() != pyatspi.ROLE_LIST_ITEM
    ]
    if not controls:
        fail("no control in \"%s\"" % window_.name)
    names = [control.name for control in controls]
    for control in controls:
        what = "%s \"%s\" in \"%s\"" % (control.getRoleName(), control.name,
                                        window_.name)
        if not control.name:
            fail("a " + what + " has no name")
        if names.count(control.name) > 1:
            fail("the name of the " + what + " is not its own")
        if control.getRole() == pyatspi.ROLE_COMBO_BOX:
            captions = [
                relation.getTarget(i).name
                for relation in control.getRelationSet()
                if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
                for i in range(relation.getNTargets())
            ]
            if not any(caption.endswith(":") for caption in captions):
                fail("the " + what + " is labelled by no caption")
    return len(controls)


def x_focus(title):
    """Gives the keyboard focus to the window whose title ends in `title`;
    there is no window manager on the virtual display to do it."""
    for _ in range(100):
        ids = subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--name", title + "$"],
            capture_output=True, text=True).stdout.split()
        if ids:
            subprocess.run(["xdotool", "windowfocus", ids[0]],
                           capture_output=True)
            name = subprocess.run(["xdotool", "getwindowfocus",
                                   "getwindowname"],
                                  capture_output=True, text=True).stdout
            if name.strip().endswith(title):
                return
        time.sleep(0.1)
    fail("the window \"%s\" never got the keyboard focus" % title)


def main():
    pid = int(sys.argv[1])
    application = wait_for("program on the accessibility bus",
                           lambda: program(pid))
    dialog = wait_for("station dialog", lambda: window(application, DIALOG))
    counted = check_names(dialog)
    x_focus(DIALOG)
    subprocess.run(["xdotool", "key", "Return"], check=True)
    main_window = wait_for("main window", lambda: window(application, MAIN))
    call = wait_for("focused Call field", lambda: focused(main_window))
    if call.name != "Call:":
        fail("the focus is in \"%s\", not in the Call field" % call.name)
    counted += check_names(main_window)
    print("%d controls, each with a name of its own" % counted)

    # What the reader is told while the call is typed: the events of the
    # focused field's description.
    told = []

    def on_description(event):
        if event.source is not None and has(event.source,
                                            pyatspi.STATE_FOCUSED):
            told.append(event.source.description)
            if event.source.description.startswith("Dublura: "):
                pyatspi.Registry.stop()

    def type_call():
        x_focus(MAIN)
        subprocess.Popen(["xdotool", "type", "--delay", "80", "yo9xyz"])
        return False

    pyatspi.Registry.registerEventListener(
        on_description, "object:property-change:accessible-description")
    # The program sends the events once it has heard of a listener.
    GLib.timeout_add(1000, type_call)
    GLib.timeout_add_seconds(30, lambda: pyatspi.Registry.stop())
    pyatspi.Registry.start()

    description = call.description
    if not description.startswith("Dublura: ") or "YO9XYZ" not in description:
        fail("the Call field's description is \"%s\", told: %s" %
             (description, told))
    if not told or told[-1] != description:
        fail("the reader was not told the duplicate; told: %s" % told)
    print("the focused Call field said: " + description)


main()

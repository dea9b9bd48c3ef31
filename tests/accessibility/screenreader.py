#!/usr/bin/python3
"""Reads Ionora's accessibility tree over AT-SPI as a screen reader does.

Run inside a private session bus (dbus-run-session) on a virtual display, with the
program and the file that the fake browser writes each opened address to:

    screenreader.py <install folder>/ionora <opened-addresses file>

Like a screen reader it first tells the accessibility bus that one is running, then
starts the program, opens the cation-anion builder from the main menu, reads its
choices and its formula picture before and after "Show Compound", and opens a link of
the resources window with the link's press action. It prints what a student hears in
the builder and ends with status 1 at the first thing that is not as it should be.
"""

import os
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Gio, GLib  # noqa: E402
import pyatspi  # noqa: E402

TIMEOUT = 20  # seconds any one thing may take to appear


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def tell_bus_a_screen_reader_runs():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                  GLib.Variant("(ssv)", ("org.a11y.Status", "ScreenReaderEnabled",
                                         GLib.Variant("b", True))),
                  None, Gio.DBusCallFlags.NONE, -1, None)


PROGRAM = None  # the program's process, once started


def wait_for(what, find):
    """Polls find() until it gives something, as a screen reader waits for a window."""
    deadline = time.monotonic() + TIMEOUT
    while True:
        found = find()
        if found:
            return found
        check(PROGRAM is None or PROGRAM.poll() is None,
              "the program ended (status %s) while waiting for %s"
              % (PROGRAM and PROGRAM.returncode, what))
        if time.monotonic() > deadline:
            raise Failure("timed out waiting for " + what)
        time.sleep(0.1)


def fresh(node):
    """The node with nothing remembered of it: names and children as they are now."""
    node.clear_cache()
    return node


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def walk(node, only_showing=True):
    """The node and everything below it in reading order; with only_showing, what is on
    screen, as a screen reader presents it."""
    if only_showing and not showing(node):
        return
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, only_showing)


def find(root, role, name=None, only_showing=True):
    for node in walk(fresh(root), only_showing):
        if node.getRole() == role and (name is None or node.name == name):
            return node
    return None


def press(node, action_name="Press"):
    """Runs the node's action of that name, as a screen reader's activate command."""
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    matching = [i for i, n in enumerate(names) if n.lower() == action_name.lower()]
    check(matching, "%r has no %s action, only %r" % (node.name, action_name, names))
    action.doAction(matching[0])


def heard(root):
    """What a student hears walking the window: role and name of every object shown
    that has a name."""
    lines = []
    for node in walk(fresh(root)):
        if node.name and node is not root:
            line = "%s: %s" % (node.getRoleName(), node.name)
            if node.getRole() == pyatspi.ROLE_RADIO_BUTTON and \
                    node.getState().contains(pyatspi.STATE_CHECKED):
                line += " (checked)"
            lines.append(line)
    return lines


def data_lines(path):
    with open(path, encoding="latin-1") as f:
        return [line.strip() for line in f.read().replace("\r", "\n").split("\n")
                if line.strip()]


def ion_texts(folder):
    """code -> "name ion, formula" from the generated ion twin."""
    with open(os.path.join(folder, "ions.tsv"), encoding="utf-8") as f:
        rows = [line.rstrip("\r\n").split("\t") for line in f]
    header = rows[0]
    at = {name: header.index(name) for name in ("code", "formula", "name")}
    return {row[at["code"]]: "%s ion, %s" % (row[at["name"]], row[at["formula"]])
            for row in rows[1:] if len(row) == len(header)}


def main():
    program, opened_file = sys.argv[1], sys.argv[2]
    folder = os.path.dirname(program)
    texts = ion_texts(folder)
    cations = [texts[c] for c in data_lines(os.path.join(folder, "elementsA.txt"))[:7]]
    anions = [texts[c] for c in data_lines(os.path.join(folder, "elementsB.txt"))[:5]]
    check(cations[0] == "lithium ion, Li\u207a", "first cation: %r" % cations[0])

    tell_bus_a_screen_reader_runs()
    log = open(os.path.join(os.path.dirname(opened_file), "program.log"), "w")
    global PROGRAM
    child = PROGRAM = subprocess.Popen([program], stdout=log, stderr=subprocess.STDOUT)
    try:
        desktop = pyatspi.Registry.getDesktop(0)
        app = wait_for("the program on the accessibility bus", lambda: next(
            (a for a in fresh(desktop) if a is not None and a.name.lower() == "ionora"), None))

        # The main menu's "Cation-Anions", chosen as a screen reader user chooses it.
        menu_item = wait_for("the Cation-Anions menu command",
                             lambda: find(app, pyatspi.ROLE_MENU_ITEM, "Cation-Anions"))
        press(menu_item)
        window = wait_for("the cation-anion builder", lambda: find(
            app, pyatspi.ROLE_INTERNAL_FRAME, "Cations And Anions") or find(
            app, pyatspi.ROLE_FRAME, "Cations And Anions"))
        show = wait_for("Show Compound", lambda: find(window, pyatspi.ROLE_PUSH_BUTTON,
                                                      "Show Compound"))

        before = heard(window)
        radios = [node.name for node in walk(fresh(window))
                  if node.getRole() == pyatspi.ROLE_RADIO_BUTTON]
        ions = [name for name in radios if " ion, " in name]
        check(ions == cations + anions,
              "the choices read %r, not %r" % (ions, cations + anions))
        check(all(name for name in radios), "a choice has no name: %r" % radios)
        images = [node.name for node in walk(fresh(window))
                  if node.getRole() == pyatspi.ROLE_IMAGE]
        check(images == cations + anions, "the ion pictures read %r" % images)
        # Nothing in the whole tree, shown or not, tells the compound before it shows.
        compound = "LiF"
        check(find(window, pyatspi.ROLE_IMAGE, compound, only_showing=False) is None,
              "the formula is told before Show Compound")

        press(show)
        formula = wait_for("the formula picture shown",
                           lambda: find(window, pyatspi.ROLE_IMAGE, compound))
        check(showing(formula), "the formula picture is not on screen")
        check(find(window, pyatspi.ROLE_LABEL, "lithium fluoride") is not None,
              "the compound's name is not read")
        after = heard(window)

        print("Before Show Compound, the cation-anion window reads:")
        print("\n".join("  " + line for line in before))
        print("After Show Compound it reads:")
        print("\n".join("  " + line for line in after))

        # The builder's own menu stands in the menu bar while it is active: its "Exit"
        # brings back the main menu. Then a link of the resources window, opened by the
        # link's own press action.
        press(wait_for("the builder's Exit command",
                       lambda: find(app, pyatspi.ROLE_MENU_ITEM, "Exit")))
        press(wait_for("the Resources menu command",
                       lambda: find(app, pyatspi.ROLE_MENU_ITEM, "Resources")))
        valence = "https://en.wikipedia.org/wiki/Valence_(chemistry)"
        # A link is named by its topic, then its address.
        link = wait_for("the valence link",
                        lambda: find(app, pyatspi.ROLE_LINK, "Chemical Valence, " + valence))
        check(link.getState().contains(pyatspi.STATE_FOCUSABLE), "the link takes no focus")
        press(link)
        opened = wait_for("the browser to be asked", lambda: os.path.exists(opened_file)
                          and open(opened_file).read().splitlines())
        check(opened == [valence], "the browser was asked for %r" % opened)
        check(child.poll() is None, "the program ended")
    finally:
        child.terminate()
        child.wait(10)
    print("screenreader: the choices, the formula and a link read and work as they should")


if __name__ == "__main__":
    try:
        main()
    except Failure as failure:
        print("screenreader: " + str(failure))
        sys.exit(1)

"""What a screen reader finds of the running program, through AT-SPI: the window, named
Quilmere, and its three buttons as push buttons, named by their labels, placed on the screen top
to bottom inside the window, each with a press action; and a focus event for each button the
keyboard reaches.

usage: /usr/bin/python3 atspi_check.py tree
       /usr/bin/python3 atspi_check.py press LABEL
       /usr/bin/python3 atspi_check.py alert TITLE TEXT
       /usr/bin/python3 atspi_check.py dialog TITLE TEXT CHECK_BOX BUTTON...
       /usr/bin/python3 atspi_check.py turn TITLE CHECK_BOX
       /usr/bin/python3 atspi_check.py focus WINDOW_ID   (presses Tab three times with xdotool)
"""

import subprocess
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# Debian 12's AT-SPI marks the action's name as deprecated and offers nothing else for it.
warnings.filterwarnings("ignore", category=DeprecationWarning)

LABELS = ["Import names translations CSV", "Import loot entries XML", "Import DKP entries XML"]


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def program_window():
    """The program's window, once the program has told the accessibility bus of it."""
    deadline = time.time() + 20
    while time.time() < deadline:
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is None:
                continue
            for j in range(app.get_child_count()):
                window = app.get_child_at_index(j)
                if window is not None and window.get_name() == "Quilmere":
                    return window
        time.sleep(0.2)
    fail("no window named Quilmere on the accessibility bus")


def buttons(window):
    found = []
    for i in range(window.get_child_count()):
        child = window.get_child_at_index(i)
        if child is not None and child.get_role() == Atspi.Role.PUSH_BUTTON:
            found.append(child)
    return found


def check_tree():
    window = program_window()
    if window.get_role() != Atspi.Role.FRAME:
        fail(f"the window is a {window.get_role_name()}, not a frame")
    found = buttons(window)
    names = [button.get_name() for button in found]
    if names != LABELS:
        fail(f"the push buttons are {names}, not {LABELS}")
    frame = window.get_extents(Atspi.CoordType.SCREEN)
    previous_bottom = frame.y
    for button in found:
        box = button.get_extents(Atspi.CoordType.SCREEN)
        inside = (box.x >= frame.x and box.y >= frame.y and
                  box.x + box.width <= frame.x + frame.width and
                  box.y + box.height <= frame.y + frame.height)
        if box.width <= 0 or box.height <= 0 or not inside or box.y < previous_bottom:
            fail(f"{button.get_name()} is at {box.x},{box.y} {box.width}x{box.height}, "
                 f"not inside the window at {frame.x},{frame.y} {frame.width}x{frame.height} "
                 "below the button before it")
        previous_bottom = box.y + box.height
        if button.get_n_actions() < 1 or button.get_action_name(0) != "Press":
            fail(f"{button.get_name()} has no press action")
        if not button.get_state_set().contains(Atspi.StateType.FOCUSABLE):
            fail(f"{button.get_name()} is not focusable")
    print("ok: the window and its three push buttons, named, placed, with a press action")


def press(label):
    for button in buttons(program_window()):
        if button.get_name() == label:
            if not button.do_action(0):
                fail(f"the press action of {label} was refused")
            print(f"ok: pressed {label}")
            return
    fail(f"no push button {label}")


def focus_events(window_id):
    program_window()
    focused = []

    def on_focus(event):
        if event.detail1 == 1 and event.source.get_role() == Atspi.Role.PUSH_BUTTON:
            focused.append(event.source.get_name())

    listener = Atspi.EventListener.new(on_focus)
    listener.register("object:state-changed:focused")
    context = GLib.MainContext.default()
    for _ in LABELS:
        subprocess.run(["xdotool", "windowfocus", "--sync", window_id], check=False)
        subprocess.run(["xdotool", "key", "--clearmodifiers", "Tab"], check=True)
        deadline = time.time() + 5
        count = len(focused)
        while time.time() < deadline and len(focused) == count:
            context.iteration(False)
            time.sleep(0.01)
    listener.deregister("object:state-changed:focused")
    if focused != LABELS:
        fail(f"focus events for {focused}, not for {LABELS} in turn")
    print("ok: a focus event for each button the keyboard reached")


def top_windows(role):
    """The windows of that role of every application on the bus, as they are now."""
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        for j in range(app.get_child_count() if app is not None else 0):
            window = app.get_child_at_index(j)
            if window is not None and window.get_role() == role:
                yield window


def alert(title, text):
    """A box of the program's that a screen reader announces: an alert named by its title that
    says the text."""
    deadline = time.time() + 20
    seen = []
    while time.time() < deadline:
        for window in top_windows(Atspi.Role.ALERT):
            said = [window.get_child_at_index(k).get_name()
                    for k in range(window.get_child_count())]
            seen.append((window.get_name(), said))
            if window.get_name() == title and text in said:
                print(f"ok: an alert named {title} says {text!r}")
                return
        time.sleep(0.2)
    fail(f"no alert named {title} saying {text!r}; the alerts seen: {seen[-3:]}")


def descendants(node):
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield child
            yield from descendants(child)


def node_in(title, role, name):
    """The node of that role and name in the dialog, once it is there. A dialog that the
    program fills anew (a choice turned, a box closed over it) may take nodes away while they
    are walked: the walk begins again."""
    deadline = time.time() + 20
    while time.time() < deadline:
        try:
            for node in descendants(dialog_named(title)):
                if node.get_role() == role and node.get_name() == name:
                    return node
        except GLib.GError:
            pass
        time.sleep(0.1)
    return None


def dialog_named(title):
    """The program's dialog of that title, once it is on the accessibility bus."""
    deadline = time.time() + 20
    while time.time() < deadline:
        for window in top_windows(Atspi.Role.DIALOG):
            if window.get_name() == title:
                return window
        time.sleep(0.2)
    fail(f"no dialog named {title}")


def check_dialog(title, text, check_box, button_names):
    """A dialog that says the text, with the check box and the push buttons, by name, each one
    the keyboard can reach."""
    window = dialog_named(title)
    said = [node.get_name() for node in descendants(window)
            if node.get_role() == Atspi.Role.LABEL]
    if text not in said:
        fail(f"{title} does not say {text!r}; it says {said}")
    boxes = [node for node in descendants(window) if node.get_role() == Atspi.Role.CHECK_BOX]
    if check_box not in [box.get_name() for box in boxes]:
        fail(f"no check box {check_box!r} in {title}: {[box.get_name() for box in boxes]}")
    pushed = [node for node in descendants(window) if node.get_role() == Atspi.Role.PUSH_BUTTON]
    names = [button.get_name() for button in pushed]
    if names != button_names:
        fail(f"the push buttons of {title} are {names}, not {button_names}")
    for node in boxes + pushed:
        if not node.get_state_set().contains(Atspi.StateType.FOCUSABLE):
            fail(f"{node.get_name()} is not focusable")
    print(f"ok: {title} says {text!r}, with the check box {check_box!r} and {names}")


def act_on(title, role, name, act):
    """`act(node)` on the node of that role and name in the dialog. A dialog the program fills
    anew (after a box over it closed, say) takes its nodes away, even between finding one and
    acting on it: then it is found and acted on again, until a deadline. What `act` returns."""
    deadline = time.time() + 20
    while True:
        node = node_in(title, role, name)
        if node is None:
            fail(f"no {str(role)} {name} in {title}")
        try:
            return act(node)
        except GLib.GError:
            if time.time() > deadline:
                raise
            time.sleep(0.1)


def press_action(node, names):
    for k in range(node.get_n_actions()):
        if node.get_action_name(k) in names:
            node.do_action(k)
            return True
    return False


def turn(title, check_box):
    def toggle(node):
        was = node.get_state_set().contains(Atspi.StateType.CHECKED)
        if not press_action(node, ("Toggle", "Press", "Click")):
            fail(f"{check_box} has no action to turn it")
        return was
    was = act_on(title, Atspi.Role.CHECK_BOX, check_box, toggle)
    deadline = time.time() + 10
    while time.time() < deadline:
        box = node_in(title, Atspi.Role.CHECK_BOX, check_box)
        try:
            if box is not None and box.get_state_set().contains(
                    Atspi.StateType.CHECKED) != was:
                print(f"ok: turned {check_box} {'off' if was else 'on'}")
                return
        except GLib.GError:
            pass  # the box was made anew as it was asked: it is asked again
        time.sleep(0.1)
    fail(f"{check_box} did not turn")


def press_in(title, button):
    """The push button of that name in the dialog, pressed through its action."""
    if not act_on(title, Atspi.Role.PUSH_BUTTON, button,
                  lambda node: press_action(node, ("Press", "Click"))):
        fail(f"{button} in {title} has no action to press it")
    print(f"ok: pressed {button} in {title}")


def check_fields(title, names):
    """A dialog whose text fields are named, in order, by the names given."""
    window = dialog_named(title)
    fields = [node for node in descendants(window)
              if node.get_role() in (Atspi.Role.ENTRY, Atspi.Role.TEXT)]
    said = [field.get_name() for field in fields]
    if said != names:
        fail(f"the text fields of {title} are {said}, not {names}")
    for field in fields:
        if not field.get_state_set().contains(Atspi.StateType.EDITABLE):
            fail(f"the field {field.get_name()} is not editable")
    print(f"ok: {title} has the text fields {said}")


def main():
    command = sys.argv[1]
    if command == "tree":
        check_tree()
    elif command == "press":
        press(sys.argv[2])
    elif command == "alert":
        alert(sys.argv[2], sys.argv[3])
    elif command == "dialog":
        check_dialog(sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5:])
    elif command == "turn":
        turn(sys.argv[2], sys.argv[3])
    elif command == "press-in":
        press_in(sys.argv[2], sys.argv[3])
    elif command == "fields":
        check_fields(sys.argv[2], sys.argv[3:])
    elif command == "focus":
        focus_events(sys.argv[2])
    else:
        fail(f"no command {command}")


if __name__ == "__main__":
    main()

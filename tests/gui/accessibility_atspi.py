"""Reads Brokval's window as a screen reader does, through AT-SPI.

Usage: accessibility_atspi.py VERSION

Finds the running program on the accessibility bus, checks the roles, names
and descriptions of its controls, types the typical use into the count
fields, presses the calculate button through its accessible action, and
listens for the result labels announcing their new names and for the
notification that carries the results to be spoken; then presses "Flyt
resultat til log" and "Forklaring" and listens for their confirmations.
Exits 1 with a message on the first thing that is not as a user of a screen
reader needs it.
"""

import sys
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

VERSION = sys.argv[1]
warnings.simplefilter("ignore", DeprecationWarning)

FIELDS = [
    "Gruppe 1, kategori 1",
    "Gruppe 2, kategori 1",
    "Gruppe 1, kategori 2",
    "Gruppe 2, kategori 2",
    "Gruppe 1, i alt",
    "Gruppe 2, i alt",
]
BUTTONS = [
    "Beregn 95%  konfidensinterval for p1",
    "Nulstil alt",
    "Flyt resultat til log",
    "Gem på fil",
    "Afslut",
    "Forklaring",
]
# Description of each result label, and what it shows after the typical use.
RESULTS = {
    "Andel i gruppe 1 og halv bredde af 95 % konfidensintervallet": "0.400000 +- 0.096020",
    "Nedre grænse af 95 % konfidensintervallet for andelen i gruppe 1": "[ 0.303980,",
    "Øvre grænse af 95 % konfidensintervallet for andelen i gruppe 1": "0.496020]",
    "Andel i gruppe 2 og halv bredde af 95 % konfidensintervallet": "0.300000 +- 0.089818",
    "Nedre grænse af 95 % konfidensintervallet for andelen i gruppe 2": "[ 0.210182,",
    "Øvre grænse af 95 % konfidensintervallet for andelen i gruppe 2": "0.389818]",
    "Forskel mellem andelene og halv bredde af 95 % konfidensintervallet": "0.100000 +- 0.132209",
    "Nedre grænse af 95 % konfidensintervallet for forskellen": "[ -0.032209,",
    "Øvre grænse af 95 % konfidensintervallet for forskellen": "0.232209]",
    "Cohen d": " 0.211",
}
SPOKEN_RESULTS = ("Gruppe 1: 0.400000 plus minus 0.096020, fra 0.303980 til 0.496020; "
                  "Gruppe 2: 0.300000 plus minus 0.089818, fra 0.210182 til 0.389818; "
                  "Forskel: 0.100000 plus minus 0.132209, fra -0.032209 til 0.232209; "
                  "Cohen d: 0.211")
SPOKEN_AFTER = {
    "Flyt resultat til log": "Tilføjet til log: tabellen og de tre konfidensintervaller",
    "Forklaring": "Tilføjet til log: forklaringen af notation og formler",
}
TYPED = {"Gruppe 1, kategori 1": "40", "Gruppe 1, kategori 2": "60", "Gruppe 2, kategori 1": "30", "Gruppe 2, i alt": "100"}


def fail(message):
    print(f"FAIL (AT-SPI): {message}")
    sys.exit(1)


def wait(seconds, until=lambda: False):
    """Runs the event loop for up to `seconds`, or until `until()` holds."""
    loop = GLib.MainLoop()
    deadline = GLib.get_monotonic_time() + int(seconds * 1e6)

    def tick():
        if until() or GLib.get_monotonic_time() >= deadline:
            loop.quit()
            return False
        return True

    GLib.timeout_add(50, tick)
    loop.run()
    return until()


def find_application():
    desktop = Atspi.get_desktop(0)
    for _ in range(100):
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_name() == "brokval" and app.get_child_count() > 0:
                return app
        wait(0.1)
    fail("the program is not on the accessibility bus")


def nodes(accessible):
    yield accessible
    for i in range(accessible.get_child_count()):
        child = accessible.get_child_at_index(i)
        if child is not None:
            yield from nodes(child)


def described(tree):
    return [(n.get_role_name(), n.get_name(), n.get_description()) for n in tree]


def main():
    app = find_application()
    windows = [app.get_child_at_index(i) for i in range(app.get_child_count())]
    frames = [w for w in windows if w.get_role_name() == "frame" and w.get_name() == "Brokval"]
    if len(frames) != 1:
        fail(f"expected one frame named Brokval, found {described(windows)}")
    tree = list(nodes(frames[0]))
    seen = described(tree)

    fields = [name for role, name, _ in seen if role == "text" and name in FIELDS]
    if fields != FIELDS:
        fail(f"the count fields read as {fields}, expected {FIELDS} in this order")
    for role, name in [("heading", "Antal observationer"), ("heading", "Log"), ("text", "Log"),
                       ("status bar", f"Brokval {VERSION} · fri software fra Brokvals udviklere")]:
        if not any(r == role and n == name for r, n, _ in seen):
            fail(f"no {role} named {name!r}; the tree holds {seen}")

    by_name = {(n.get_role_name(), n.get_name()): n for n in tree}
    for name in BUTTONS:
        button = by_name.get(("push button", name))
        if button is None:
            fail(f"no push button named {name!r}")
        actions = [button.get_action_name(i) for i in range(button.get_n_actions())]  # still the client API on Debian 12
        if "Press" not in actions:
            fail(f"the button {name!r} offers {actions}, not Press")

    labels = {n.get_description(): n for n in tree if n.get_role_name() == "label" and n.get_description()}
    if sorted(labels) != sorted(RESULTS):
        fail(f"result label descriptions are {sorted(labels)}")
    for description, label in labels.items():
        if label.get_name() != "":
            fail(f"the result label {description!r} is named {label.get_name()!r} before any calculation")

    # The typical use, typed and calculated through the accessible interface,
    # with an ear on the announcements.
    announced = {}

    def on_name_changed(event):
        if event.source is not None and event.source.get_role_name() == "label":
            announced[event.source.get_description()] = event.source.get_name()

    # Each notification that appears, with what it says.
    notified = []

    def on_showing_changed(event):
        if event.source is not None and event.detail1 == 1 and event.source.get_role_name() == "notification":
            notified.append(event.source.get_name())

    listener = Atspi.EventListener.new(on_name_changed)
    listener.register("object:property-change:accessible-name")
    showing = Atspi.EventListener.new(on_showing_changed)
    showing.register("object:state-changed:showing")
    wait(0.5)  # the program learns that someone listens
    for name, text in TYPED.items():
        by_name[("text", name)].set_text_contents(text)
    by_name[("push button", BUTTONS[0])].do_action(0)
    if not wait(10, lambda: set(announced) >= set(RESULTS)):
        fail(f"announced only {sorted(announced)} after calculating")

    for description, shown in RESULTS.items():
        name = labels[description].get_name()
        if name != shown:
            fail(f"the result label {description!r} reads {name!r}, expected {shown!r}")
    total = by_name[("text", "Gruppe 1, i alt")]
    if total.get_text(0, -1) != "100":
        fail(f"the derived total reads {total.get_text(0, -1)!r}, expected '100'")

    if not wait(10, lambda: notified):
        fail("no notification appeared after calculating")
    if notified != [SPOKEN_RESULTS]:
        fail(f"after calculating the notifications said {notified}, expected once {SPOKEN_RESULTS!r}")
    notices = [n for n in nodes(frames[0]) if n.get_role_name() == "notification"]
    if len(notices) != 1:
        fail(f"expected one notification in the window, found {described(notices)}")
    extents = notices[0].get_extents(Atspi.CoordType.WINDOW)
    if (extents.width, extents.height) != (0, 0):
        fail(f"the notification covers {extents.width}x{extents.height} pixels; it must be drawn nowhere")
    # "Flyt resultat til log" twice: the same confirmation is notified again.
    for button, spoken in [*SPOKEN_AFTER.items(), ("Flyt resultat til log", SPOKEN_AFTER["Flyt resultat til log"])]:
        notified.clear()
        by_name[("push button", button)].do_action(0)
        if not wait(10, lambda: notified):
            fail(f"no notification appeared after {button!r}")
        if notified != [spoken]:
            fail(f"after {button!r} the notifications said {notified}, expected once {spoken!r}")

    by_name[("push button", "Afslut")].do_action(0)
    print(f"AT-SPI: the window, {len(FIELDS)} fields, 2 headings, the log, the status bar, "
          f"{len(BUTTONS)} buttons with Press, {len(RESULTS)} result labels described and announced after calculating, "
          f"the results and the two log confirmations notified")


main()

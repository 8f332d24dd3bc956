"""Plays Morbix as a screen reader does, through AT-SPI alone: reads the board, the palette,
the clock and the labels, hears the focus follow the cell cursor, plays a small level away by
the cells' and the palette's press actions while listening to what each move announces,
reads the solved notice as an alert, then the high-score table.

Arguments: the game's process id, the phase ("play" or "quit"), and for "play" the X window
of the main window, for the cursor keys. Prints what it checked; exits 1 with a reason on the
first thing that is wrong."""
import os
import subprocess
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# get_*_iface is this version's way; newer ones rename it.
warnings.filterwarnings("ignore", category=DeprecationWarning)

KINDS = ["rotes Band", "blaues Band", "grünes Dreieck", "magentafarbenes Dreieck",
         "gelber Rahmen", "türkiser Rahmen"]


def fail(why):
    print("atspi_play: " + why, file=sys.stderr)
    sys.exit(1)


# What the game announced: (event, name of its source then, detail), in order.
heard = []


def on_event(event):
    heard.append((event.type, event.source.get_name() if event.source else "", event.detail1))


listener = Atspi.EventListener.new(on_event)
for event_type in ("object:property-change:accessible-name", "object:state-changed:focused",
                   "object:state-changed:checked"):
    listener.register(event_type)


def pump(seconds):
    """Lets the announcements in for a while."""
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.02)


def wait_for(what, probe, seconds=15):
    end = time.monotonic() + seconds
    while True:
        found = probe()
        if found:
            return found
        if time.monotonic() > end:
            fail("gave up waiting for " + what)
        pump(0.1)


def names_heard(since):
    """The board's cells whose names changed since then (a notice made meanwhile says its own)."""
    return [name for kind, name, _ in heard[since:]
            if kind == "object:property-change:accessible-name" and name.startswith("Spalte ")]


def focus_heard(since):
    return [name for kind, name, on in heard[since:] if kind == "object:state-changed:focused" and on]


def children(node):
    return [node.get_child_at_index(i) for i in range(node.get_child_count())]


def walk(node, depth=0):
    yield node
    if depth < 12:
        for child in children(node):
            if child is not None:
                yield from walk(child, depth + 1)


def find(root, role, name=None):
    for node in walk(root):
        if node.get_role() == role and (name is None or node.get_name() == name):
            return node
    return None


def states(node):
    return node.get_state_set()


def press(node):
    action = node.get_action_iface()
    if action is None or action.get_n_actions() < 1:
        fail("%r (%s) offers no action" % (node.get_name(), node.get_role_name()))
    action.do_action(0)


def application(pid):
    desktop = Atspi.get_desktop(0)
    for app in children(desktop):
        if app is not None and app.get_process_id() == pid:
            # Read everything afresh: the test looks at the tree as it stands each time.
            app.set_cache_mask(Atspi.Cache.NONE)
            return app
    return None


def window(app, role, text):
    """The shown top-level window of role whose own name or a label inside it says text."""
    for top in children(app):
        if top is None or top.get_role() != role or not states(top).contains(Atspi.StateType.SHOWING):
            continue
        if text in top.get_name() or any(text in n.get_name() for n in walk(top) if n.get_role() == Atspi.Role.LABEL):
            return top
    return None


def play(pid):
    app = wait_for("the game on the accessibility bus", lambda: application(pid))
    # The windows' title, as the build wrote it (tools/common/built.bash).
    title = os.environ['MORBIX_TITLE']
    main = wait_for("the main window", lambda: window(app, Atspi.Role.FRAME, title)
                    or window(app, Atspi.Role.WINDOW, title))

    board = find(main, Atspi.Role.TABLE, "Spielfeld")
    if board is None:
        fail("no table named \"Spielfeld\" in the main window")
    if not states(board).contains(Atspi.StateType.FOCUSABLE):
        fail("the board is not focusable")
    table = board.get_table_iface()
    if table is None or table.get_n_rows() != 8 or table.get_n_columns() != 8:
        fail("the board is not a table of 8 x 8")
    cells = {}
    for r in range(1, 9):
        for c in range(1, 9):
            cell = table.get_accessible_at(r - 1, c - 1)
            name = cell.get_name()
            if cell.get_role() != Atspi.Role.TABLE_CELL or not name.startswith("Spalte %d, Reihe %d: " % (c, r)):
                fail("cell (%d, %d) is %s \"%s\"" % (c, r, cell.get_role_name(), name))
            cells[(c, r)] = cell
    objects = {cr: cell.get_name().split(": ", 1)[1] for cr, cell in cells.items()
               if not cell.get_name().endswith(": leer")}
    if sorted(objects) != [(1, 1), (8, 8)] or any(what not in KINDS for what in objects.values()):
        fail("the level's two objects are not read at (1, 1) and (8, 8): %s" % objects)
    print("board: a focusable table of 8 x 8 cells; objects %s" % objects)

    palette = [find(main, Atspi.Role.RADIO_BUTTON, kind) for kind in KINDS]
    if None in palette:
        fail("the palette lacks a choice: %s" % [p and p.get_name() for p in palette])
    group = palette[0].get_parent()
    if group.get_child_count() != 6 or group.get_name() != "Figuren":
        fail("the palette is not a group \"Figuren\" of six: \"%s\", %d" % (group.get_name(), group.get_child_count()))
    checked = [p.get_name() for p in palette if states(p).contains(Atspi.StateType.CHECKED)]
    if checked != [KINDS[0]]:
        fail("the chosen kind at the start is not the red band alone: %s" % checked)
    print("palette: a group of six choices, \"%s\" checked" % checked[0])

    clock = find(main, Atspi.Role.PROGRESS_BAR, "Uhr")
    if clock is None:
        fail("no progress bar named \"Uhr\"")
    value = clock.get_value_iface()
    current, top = value.get_current_value(), value.get_maximum_value()
    if value.get_minimum_value() != 0 or top <= 0 or current != top:
        fail("the clock reads %s of %s..%s, not full" % (current, value.get_minimum_value(), top))
    number = [n for n in walk(main) if n.get_role() == Atspi.Role.LABEL and n.get_name() == "Uhr"]
    if not number or number[0].get_text_iface().get_text(0, -1) != "%d" % current:
        fail("no label \"Uhr\" gives the clock's number %d as its text" % current)
    pause = find(main, Atspi.Role.LABEL, "Spiel angehalten! Linke Maustaste zum weitermachen.")
    if pause is None or pause.get_text_iface() is None:
        fail("the pause notice's label gives no text")
    print("clock: a progress bar \"Uhr\" at %d of 0..%d; labels read" % (current, top))

    # The cell cursor: the first key shows it where it stands, the next moves it; each time
    # the focus goes to its cell.
    pump(0.5)
    since = len(heard)
    subprocess.run(["xdotool", "windowactivate", "--sync", main_window], check=False)
    for _ in range(2):
        subprocess.run(["xdotool", "key", "--window", main_window, "Right"], check=True)
        pump(0.3)
    wait_for("the focus on the cursor's two cells", lambda: len(focus_heard(since)) >= 2, 5)
    focus = focus_heard(since)
    if [f.split(":")[0] for f in focus] != ["Spalte 1, Reihe 1", "Spalte 2, Reihe 1"]:
        fail("the cursor's steps moved the focus to %s" % focus)
    if not states(cells[(2, 1)]).contains(Atspi.StateType.FOCUSED):
        fail("the cursor's cell is not focused")
    print("cursor: the focus went to %s" % focus)

    # A dialog over the window and back: the focus returns to the cursor's cell.
    subprocess.run(["xdotool", "key", "--window", main_window, "ctrl+h"], check=True)
    scores = wait_for("the high-score table", lambda: window(app, Atspi.Role.DIALOG, "Bestenliste"))
    since = len(heard)
    press(find(scores, Atspi.Role.PUSH_BUTTON, "OK"))
    wait_for("the focus back on the cursor's cell",
             lambda: any(f.startswith("Spalte 2, Reihe 1:") for f in focus_heard(since)), 5)
    print("cursor: the focus back on its cell after a dialog")

    def complement(kind):
        return kind + 1 if kind % 2 else kind - 1

    def move(kind, at, changed, what):
        """Chooses kind, presses the cell at, and checks that the move announced a new name for
        each cell in changed, once each, and for no other."""
        since = len(heard)
        choice = palette[kind - 1]
        was_checked = states(choice).contains(Atspi.StateType.CHECKED)
        press(choice)
        wait_for("\"%s\" checked" % choice.get_name(), lambda: states(choice).contains(Atspi.StateType.CHECKED))
        if not was_checked:
            wait_for("\"%s\" heard checked" % choice.get_name(),
                     lambda: (("object:state-changed:checked", choice.get_name(), 1) in heard[since:]), 5)
        press(cells[at])
        wait_for("the move's announcements", lambda: len(names_heard(since)) >= len(changed), 10)
        pump(0.5)
        said = names_heard(since)
        expected = sorted(cells[cr].get_name() for cr in changed)
        if sorted(said) != expected:
            fail("%s announced %s, not %s" % (what, said, expected))
        print("%s: %s with %s; heard %s" % (what, at, KINDS[kind - 1], said))

    # Three moves: a kind placed on the first object, the second dissolved with its
    # complement, upon which the placed one turns back, and then dissolved in its turn.
    a, b = (KINDS.index(objects[cr]) + 1 for cr in ((1, 1), (8, 8)))
    placed = next(k for k in range(1, 7) if k not in (a, complement(a)))
    move(placed, (1, 1), [(1, 1)], "placed")
    if "gesetzt" not in cells[(1, 1)].get_name():
        fail("the placed object reads \"%s\"" % cells[(1, 1)].get_name())
    move(complement(b), (8, 8), [(8, 8), (1, 1)], "dissolved and turned back")
    if cells[(1, 1)].get_name() != "Spalte 1, Reihe 1: " + KINDS[placed - 1]:
        fail("the turned back object reads \"%s\"" % cells[(1, 1)].get_name())
    move(complement(placed), (1, 1), [(1, 1)], "dissolved, the board empty")

    alert = wait_for("the solved notice as an alert", lambda: window(app, Atspi.Role.ALERT, "Hurra, geschafft!"))
    if alert.get_description() != "Hurra, geschafft!":
        fail("the alert's description is \"%s\"" % alert.get_description())
    print("solved: alert \"%s\": \"%s\"" % (alert.get_name(), alert.get_description()))
    press(find(alert, Atspi.Role.PUSH_BUTTON, "OK"))

    scores = wait_for("the high-score dialog", lambda: window(app, Atspi.Role.DIALOG, "Bestenliste"))
    grid = find(scores, Atspi.Role.TABLE)
    if grid is None or grid.get_table_iface().get_n_rows() != 10 or grid.get_table_iface().get_n_columns() != 3:
        fail("the high-score table is not 10 rows of 3")
    t = grid.get_table_iface()
    heads = [t.get_column_description(i) for i in range(3)]
    rows = [[t.get_accessible_at(i, j).get_name() for j in range(3)] for i in range(10)]
    if heads != ["Platz", "Name", "Punkte"] or rows[0][0] != "1." or rows[9][0] != "10.":
        fail("the high-score table reads %s %s" % (heads, rows))
    score = int(rows[0][2])
    if score != 11 * top:
        fail("the first row's score is %d, not ten times the clock plus its start, %d" % (score, 11 * top))
    if value.get_current_value() != top:
        fail("the untimed clock reads %s after the game, not %d" % (value.get_current_value(), top))
    print("high scores: a table %s, first row %s" % (heads, rows[0]))
    press(find(scores, Atspi.Role.PUSH_BUTTON, "OK"))
    wait_for("the high-score dialog to close", lambda: not window(app, Atspi.Role.DIALOG, "Bestenliste"))


def quit_game(pid):
    app = wait_for("the game on the accessibility bus", lambda: application(pid))
    question = wait_for("the close question as an alert",
                        lambda: window(app, Atspi.Role.ALERT, "Willst Du das Spiel wirklich beenden?"))
    print("quit: alert \"%s\"" % question.get_description())
    press(find(question, Atspi.Role.PUSH_BUTTON, "Ja"))


if __name__ == "__main__":
    main_window = sys.argv[3] if len(sys.argv) > 3 else ""
    {"play": play, "quit": quit_game}[sys.argv[2]](int(sys.argv[1]))

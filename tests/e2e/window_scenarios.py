#!/usr/bin/python3
"""What a person and a screen reader meet in the window: each scenario starts the real program
in an empty folder of its own, drives it with keys and clicks through the X server, reads it
only over the accessibility bus, and closes it by File > Exit.

    dbus-run-session -- /usr/bin/python3 window_scenarios.py build/app/lumivex SCENARIO
"""

import os
import re
import sys

import pyatspi

from window_bus import BusFailure, expect_equal, expect_soon, run

BAD_EXCHANGE = ("QSO not logged: the exchange needs a serial number and a two-letter region, "
                "such as 12KE")
CLOCK_TEXT = re.compile(r"^\d{1,2}:\d\d:\d\d")
HHMM = re.compile(r"^\d{4}$")


def panel(program, description):
    """A status panel, found by what it is (its description); its name is what it shows."""
    for node in program.objects():
        try:
            if node.getRole() == pyatspi.ROLE_LABEL and node.description == description:
                return node
        except Exception:
            continue
    raise BusFailure("no status panel described %r:\n%s" % (description, program.dump()))


EXCHANGE_PANEL = "Exchange typed, or region of the loaded log"
CLOCK_PANEL = "Clock time, UTC or local as set in Setup"
TIME_PANEL = "Clock time HHMM"


def notice(program):
    """The status bar's notice: the one label of the status bar that is no panel."""
    bar = program.need("Status", pyatspi.ROLE_STATUS_BAR)
    for index in range(bar.childCount):
        child = bar.getChildAtIndex(index)
        if child.getRole() == pyatspi.ROLE_LABEL and not child.description:
            return child.name
    return None


def open_tab(program, name):
    program.click(program.need(name, pyatspi.ROLE_PAGE_TAB))
    program.wait_for(lambda: program.find(name, pyatspi.ROLE_FILLER), "the page %r" % name)


def show_logging_window(program):
    open_tab(program, "Log input")
    program.click(program.need("Logging Window", pyatspi.ROLE_CHECK_BOX))
    return program.need("Call", pyatspi.ROLE_TEXT), program.need("Exchange", pyatspi.ROLE_TEXT)


def grid_cell(program, row, column):
    grid = program.need("QSOs", pyatspi.ROLE_TABLE)
    program.refresh()
    return grid.queryTable().getAccessibleAt(row, column)


def focused_name(program):
    node = program.focused()
    return node and node.name


# ---- The scenarios ----


def status_panels(program):
    """The exchange panel follows what is typed into the logging window; a QSO that cannot be
    logged says why and keeps the typing; the clock panels run."""
    heard = program.listen_for_names()
    call, exchange = show_logging_window(program)
    program.click(call)
    program.type("OH2ABC")
    program.keys("space")
    expect_soon(program, lambda: focused_name(program), "Exchange", "focus after the space in the call")
    program.type("12K")
    expect_soon(program, lambda: panel(program, EXCHANGE_PANEL).name, "12",
                "exchange panel after 1, 2, K")
    program.type("E")
    expect_soon(program, lambda: panel(program, EXCHANGE_PANEL).name, "12K",
                "exchange panel after E")
    # Each change was announced, as a label's is.
    expect_soon(program, lambda: [name for role, name in heard
                                  if role == pyatspi.ROLE_LABEL and name in ("12", "12K")],
                ["12", "12K"], "the panel's changes announced")
    program.keys("Return")
    expect_soon(program, lambda: program.text_of(call), "", "call edit after a logged QSO")
    expect_soon(program, lambda: grid_cell(program, 0, 6).name, "OH2ABC", "the logged call")

    # Refused: the exchange and the time; the status bar says why, the typing stays.
    program.type("SM6AAA")
    program.keys("space")
    program.type("040O")
    program.keys("Return")
    expect_soon(program, lambda: notice(program), BAD_EXCHANGE, "notice of a bad exchange")
    expect_equal(program, program.text_of(call), "SM6AAA", "call kept")
    expect_equal(program, program.text_of(exchange), "040O", "exchange kept")
    program.keys("BackSpace", "BackSpace", "BackSpace", "BackSpace")
    program.type("40OL")
    time_edit = program.need("Time", pyatspi.ROLE_TEXT)
    program.click(time_edit)
    program.keys("ctrl+a")
    program.type("0690")
    program.keys("Return")
    expect_soon(program, lambda: notice(program),
                "QSO not logged: the time is no time of day: '0690'", "notice of a bad time")
    expect_equal(program, program.text_of(call), "SM6AAA", "call kept after a bad time")
    program.keys("ctrl+a")
    program.type("0700")
    program.keys("Return")
    expect_soon(program, lambda: program.text_of(call), "", "call edit after the corrected QSO")
    expect_soon(program, lambda: grid_cell(program, 1, 2).name, "0700", "the corrected time")

    # The clock: real time from the switch under the edits; both panels follow it.
    program.click(program.need("Manual Time"))
    expect_soon(program, lambda: panel(program, CLOCK_PANEL).name, CLOCK_TEXT, "clock panel")
    expect_soon(program, lambda: panel(program, TIME_PANEL).name, HHMM, "time panel")
    first = panel(program, CLOCK_PANEL).name
    expect_soon(program, lambda: panel(program, CLOCK_PANEL).name != first, True,
                "clock panel a second later")
    expect_soon(program, lambda: program.text_of(time_edit) == panel(program, TIME_PANEL).name,
                True, "time edit beside the time panel")


def band_buttons_leave_the_typing(program):
    """A click on a band button and Alt+4, Alt+8 switch the band and leave the focus where the
    operator types: in the grid and in the logging window."""
    band80 = lambda: program.need("80 m band")
    band40 = lambda: program.need("40 m band")
    checked = lambda node: node.getState().contains(pyatspi.STATE_CHECKED)

    open_tab(program, "Log input")
    program.click(grid_cell(program, 0, 6))
    program.type("OH")
    program.click(band40())
    expect_soon(program, lambda: checked(band40()), True, "40 m after its click")
    program.type("2A")
    program.keys("alt+8")
    expect_soon(program, lambda: checked(band80()), True, "80 m after Alt+8")
    program.type("B")
    program.keys("alt+4")
    expect_soon(program, lambda: checked(band40()), True, "40 m after Alt+4")
    program.type("C")
    program.keys("Tab")
    expect_soon(program, lambda: grid_cell(program, 0, 6).name, "OH2ABC", "call typed in the grid")

    call, _ = show_logging_window(program)
    program.click(call)
    program.type("OH3")
    program.click(band80())
    program.type("X")
    program.keys("alt+4")
    program.type("Y")
    program.keys("alt+8")
    program.type("Z")
    expect_soon(program, lambda: program.text_of(call), "OH3XYZ", "call typed in the window")
    expect_soon(program, lambda: checked(band80()), True, "80 m at the end")
    expect_equal(program, focused_name(program), "Call", "focus after the band switches")


def combo_boxes(program):
    """Each box is labelled by its caption and named by what it holds, after a pick with the
    mouse and after typing."""
    open_tab(program, "Data input")

    def box(caption):
        for node in program.objects():
            try:
                if (node.getRole() == pyatspi.ROLE_COMBO_BOX and
                        caption in program.labels_of(node)):
                    return node
            except Exception:
                continue
        raise BusFailure("no combo box labelled %r:\n%s" % (caption, program.dump()))

    def pick(caption, item):
        # A click opens the list of a box that is not typed into; the one that is opens it
        # from its arrow at the right end.
        extents = box(caption).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        program.xdotool("mousemove", "--sync", str(extents.x + extents.width - 6),
                        str(extents.y + extents.height // 2), "click", "1")
        choice = program.need(item, pyatspi.ROLE_LIST_ITEM)
        program.click(choice)
        expect_soon(program, lambda: box(caption).name, item, caption + " after a pick")

    pick("Category", "SINGLE-OP QRP")
    program.type("M")  # the list's keyboard search
    expect_soon(program, lambda: box("Category").name, "MULTI-OP HIGH", "Category after M")

    contest = box("Contest")
    field = None
    for index in range(contest.childCount):
        child = contest.getChildAtIndex(index)
        if child.getRole() == pyatspi.ROLE_TEXT:
            field = child
    if field is None:
        raise BusFailure("the contest box has no typing field:\n" + program.dump())
    program.click(field)
    program.keys("ctrl+a")
    program.type("NRAU S")
    expect_soon(program, lambda: box("Contest").name.startswith("NRAU S"), True,
                "Contest after typing")
    expect_equal(program, box("Contest").name, program.text_of(field), "Contest and its field")
    program.keys("Tab")
    pick("Contest", "KALAKUKKOKILPAILU CW")
    expect_equal(program, program.labels_of(box("Contest")), ["Contest"], "Contest's caption")
    expect_equal(program, program.labels_of(box("Category")), ["Category"], "Category's caption")


def grid_header_names(program):
    """The columns are announced by their captions, the two reports by which way they went (the
    captions drawn above the grid read "RST" for both; the bus shows them as a picture); the
    "Date" column joins them from Edit > QSO Dates."""
    open_tab(program, "Log input")
    grid = program.need("QSOs", pyatspi.ROLE_TABLE)

    def names():
        program.refresh()
        table = grid.queryTable()
        return [table.getColumnDescription(column) for column in range(table.nColumns)]

    expect_soon(program, names, ["#", "F kHz", "Time", "RST sent", "TNr", "MSG", "Call Worked",
                                 "RST received", "RNr", "RMSG"], "the grid's column names")
    program.keys("alt+e")
    program.click(program.need("QSO Dates", pyatspi.ROLE_MENU_ITEM))
    expect_soon(program, lambda: names()[10:], ["Date"], "the Date column's name")


def save_as_check_question(program):
    """Save As of a log with errors asks first; "Show problems" lists them, "Save anyway" goes
    on to the file dialog and writes the file."""
    program.keys("alt+f")
    program.click(program.need("Save As...", pyatspi.ROLE_MENU_ITEM))
    question = program.need(re.compile(r"^The log check finds \d+ errors?"))
    show = program.need("Show problems", pyatspi.ROLE_PUSH_BUTTON)
    program.click(show)
    program.need("Check Log", pyatspi.ROLE_DIALOG)
    program.need(re.compile(r"^\d+ error\(s\) and \d+ warning\(s\) in \d+ QSOs"))
    program.keys("Escape")
    program.wait_for(lambda: not program.find("Check Log", pyatspi.ROLE_DIALOG),
                     "the check window to close")
    program.focus_main_window()

    program.keys("alt+f")
    program.click(program.need("Save As...", pyatspi.ROLE_MENU_ITEM))
    program.need(question.name)
    program.click(program.need("Save anyway", pyatspi.ROLE_PUSH_BUTTON))
    program.need(re.compile("Save"), pyatspi.ROLE_DIALOG)
    target = program.folder + "/saved.log"
    program.keys("ctrl+a")
    program.type(target)
    program.keys("Return")
    program.wait_for(lambda: os.path.exists(target), "the saved log " + target)


def rows_by_keys(program):
    """Ctrl+Delete takes the rows shown selected, also after F6 away and back and Ctrl+End;
    several rows say how many went."""
    call, exchange = show_logging_window(program)
    program.click(call)
    for qso in ("OH1AA 11KE", "OH2BB 12KE", "OH3CC 13KE", "OH4DD 14KE"):
        program.type(qso)
        program.keys("Return")
        expect_soon(program, lambda: program.text_of(call), "", "call edit after " + qso)
    grid = program.need("QSOs", pyatspi.ROLE_TABLE)
    calls = lambda: [grid_cell(program, row, 6).name for row in range(grid.queryTable().nRows)]
    expect_soon(program, calls, ["OH1AA", "OH2BB", "OH3CC", "OH4DD"], "the logged calls")

    program.click(grid_cell(program, 0, 6))
    program.keys("F6")
    expect_soon(program, lambda: focused_name(program), "Call", "focus after F6")
    program.keys("F6", "ctrl+End", "ctrl+Delete")
    expect_soon(program, calls, ["OH1AA", "OH2BB", "OH3CC"], "after Ctrl+End, Ctrl+Delete")
    program.click(grid_cell(program, 1, 6))
    program.keys("shift+Down", "ctrl+Delete")
    expect_soon(program, calls, ["OH1AA"], "after deleting two rows")
    expect_equal(program, notice(program), "2 QSOs deleted (Edit > Undo brings them back)",
                 "the notice of two rows deleted")


SCENARIOS = {
    "status_panels": status_panels,
    "band_buttons": band_buttons_leave_the_typing,
    "combo_boxes": combo_boxes,
    "grid_headers": grid_header_names,
    "save_as": save_as_check_question,
    "rows_by_keys": rows_by_keys,
}

if __name__ == "__main__":
    sys.exit(run(SCENARIOS, sys.argv))

// Grid auto-fill in the real window: the Enter walk along the row, typed as an operator types.
#include <QCheckBox>
#include <QToolButton>

#include "EntryWindow.h"
#include "WindowTests.h"
#include "log/core/QsoColumns.h"
#include "platform/StatusBar.h"

namespace lumivex::testing {

namespace {

// The row above the rows the tables work on.
const QString kAbove = QStringLiteral("3525|1405|579|009|PM|OH1AA|599|005|KE");

}  // namespace

// Each test slot builds a fresh EntryWindow, ticks the "AUCB" (AutoUpdate) and "FLCB"
// (FastLogging) boxes it needs, fills rows with setRow, presses Enter in a cell, then compares row
// texts, cursor, row count and editing state.
class GridWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void fastLoggingWalk();
    void walkPastMidnight();
    // Each _data slot adds named rows with newRow or addRow, and Qt Test runs the matching slot
    // once per row, where QFETCH reads that row's columns by name and type.
    void enterInColumn_data();
    void enterInColumn();
    void rowAdvance_data();
    void rowAdvance();
    void rowAdvanceIntoExistingRow();
    void rowAdvanceWithoutAutoUpdate();
    void enterWithModifiers_data();
    void enterWithModifiers();
};

// The walk of an evening: FastLogging from an empty grid through three rows, typed into the
// grid with Enter, digits and letters only.
void GridWindowTest::fastLoggingWalk() {
    EntryWindow window;
    // A click toggles a box, so this walk relies on both boxes starting unticked; enterInColumn
    // sets them with setChecked instead.
    window.click(Control<QCheckBox>(window.form, "AUCB"));
    window.click(Control<QCheckBox>(window.form, "FLCB"));
    window.clickCell(1, 0);

    // The frequency cell is empty, so Enter writes the band default 3500 and moves to the time
    // cell with its editor open.
    window.enter();
    QCOMPARE(window.row(0), QStringLiteral("3500||||||||"));
    QCOMPARE(window.cursor(), QPoint(2, 0));
    QVERIFY(window.grid.isEditing());

    // Once a time is typed, FastLogging's Enter fills the whole sent exchange (599, number 001 on
    // row 0, region KE) and jumps to the call in column 6.
    window.type(QStringLiteral("1405"));
    window.enter();
    QCOMPARE(window.row(0), QStringLiteral("3500|1405|599|001|KE||||"));
    QCOMPARE(window.cursor(), QPoint(6, 0));
    QVERIFY(window.grid.isEditing());

    window.type(QStringLiteral("oh2abc"));
    window.enter();
    QCOMPARE(window.cursor(), QPoint(7, 0));
    // The received report is left empty: Enter writes 599 there and moves on to the number.
    window.enter();
    QCOMPARE(window.cursor(), QPoint(8, 0));
    // On the next Enter, "5" is padded to "005".
    window.type(QStringLiteral("5"));
    window.enter();
    QCOMPARE(window.cursor(), QPoint(9, 0));
    window.type(QStringLiteral("ke"));
    // Enter in column 9 ends the row: a row is added, its frequency carried, and with FastLogging
    // the cursor lands on its time cell.
    window.enter();
    QCOMPARE(window.row(0), QStringLiteral("3500|1405|599|001|KE|OH2ABC|599|005|KE"));
    QCOMPARE(window.grid.cells().rowCount(), 2);
    QCOMPARE(window.cursor(), QPoint(2, 1));
    QCOMPARE(window.row(1), QStringLiteral("3500||||||||"));

    // No time typed: Enter copies the one above.
    window.enter();
    window.type(QStringLiteral("oh3xyz"));
    window.enter();
    window.enter();
    window.type(QStringLiteral("12"));
    window.enter();
    window.type(QStringLiteral("pm"));
    window.enter();
    // The time 1405 was copied from row 0 and the sent number counts on from 001 to 002.
    QCOMPARE(window.row(1), QStringLiteral("3500|1405|599|002|KE|OH3XYZ|599|012|PM"));

    window.type(QStringLiteral("1410"));
    window.enter();
    window.type(QStringLiteral("oh6q"));
    window.enter();
    window.enter();
    window.type(QStringLiteral("123"));
    window.enter();
    window.type(QStringLiteral("la"));
    window.enter();
    QCOMPARE(window.row(2), QStringLiteral("3500|1410|599|003|KE|OH6Q|599|123|LA"));
    // Three filled rows plus the freshly opened one.
    QCOMPARE(window.grid.cells().rowCount(), 4);
    QCOMPARE(window.cursor(), QPoint(2, 3));
    QVERIFY(window.grid.isEditing());
    QVERIFY(window.harness.errors.empty());
}

// The walk dates a QSO typed past midnight on the next day and tells it once.
void GridWindowTest::walkPastMidnight() {
    EntryWindow window;
    // The station's data is copied, its date changed, and written back before any QSO is typed.
    StationData station = window.form.session.log().station();
    station.date = "2026-12-12";
    window.form.session.setStation(station);
    window.click(Control<QCheckBox>(window.form, "AUCB"));
    window.click(Control<QCheckBox>(window.form, "FLCB"));
    window.clickCell(1, 0);
    // This moves from the frequency to the time cell, where each pass of the loop starts.
    window.enter();
    // Each pass logs one QSO: time, call, default received report, number 12, region KE; its last
    // Enter leaves the cursor on the time cell of the next row.
    for (const auto& [time, call] : {std::pair{"2359", "oh2abc"}, std::pair{"0002", "oh3xyz"}}) {
        window.type(QString::fromLatin1(time));
        window.enter();
        window.type(QString::fromLatin1(call));
        window.enter();
        window.enter();
        window.type(QStringLiteral("12"));
        window.enter();
        window.type(QStringLiteral("ke"));
        window.enter();
    }
    // Row 0 keeps an empty date cell; only the QSO at 0002, logged after one at 2359, gets a date,
    // the day after the station's.
    QCOMPARE(window.cell(QsoColumn::Date, 0), QString());
    QCOMPARE(window.cell(QsoColumn::Date, 1), QStringLiteral("2026-12-13"));
    // The notice counts QSOs from 1, so row 1 is QSO 2.
    QCOMPARE(Control<PanelStatusBar>(window.form, "StatusBar1")->notice(),
             std::string("QSO 2: the date moves on to 2026-12-13"));
    QVERIFY(window.harness.errors.empty());
}

// Each row describes one Enter: the box and band settings, the row and column of the cell, the row
// texts before and after, the expected cursor and any expected error text.
void GridWindowTest::enterInColumn_data() {
    QTest::addColumn<bool>("autoUpdate");
    QTest::addColumn<bool>("fastLogging");
    QTest::addColumn<bool>("band40");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("above");  // row 0 when the Enter is on row 1
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QPoint>("cursor");
    QTest::addColumn<QString>("error");

    // An empty error text means no error box is expected.
    const QString none;
    const QString blankNumberAbove = QStringLiteral("3525|1405|579||PM|OH1AA|599|005|KE");
    // add fixes the 80 m band, kAbove as row 0 and no error; rows that differ are written out with
    // newRow.
    const auto add = [&](const char* name, bool autoUpdate, bool fastLogging, int row, int column,
                         const QString& before, const QString& after, QPoint cursor) {
        QTest::newRow(name) << autoUpdate << fastLogging << false << row << column << kAbove
                            << before << after << cursor << none;
    };

    // AutoUpdate on, FastLogging off.
    add("frequency blank gets the band default", true, false, 1, 1, kBlankRow, "3500||||||||",
        {2, 1});
    // With the 40 m button pressed, the default for a blank frequency is 7000 instead of 3500.
    QTest::newRow("frequency blank on 40 m") << true << false << true << 1 << 1 << kAbove
                                             << kBlankRow << "7000||||||||" << QPoint(2, 1) << none;
    add("frequency of blanks counts as blank", true, false, 1, 1, "  ||||||||", "3500||||||||",
        {2, 1});
    add("frequency typed is kept", true, false, 1, 1, "3550||||||||", "3550||||||||", {2, 1});
    add("time blank copied from the row above", true, false, 1, 2, kBlankRow, "|1405|||||||",
        {3, 1});
    add("time typed is kept", true, false, 1, 2, "|1410|||||||", "|1410|||||||", {3, 1});
    add("time blank on row 0 stays blank", true, false, 0, 2, kBlankRow, kBlankRow, {3, 0});
    add("report replaced by the default", true, false, 1, 3, "||579||||||", "||599||||||", {4, 1});
    // kAbove's sent number is 009, so this row gets 010.
    add("sent number follows the row above", true, false, 1, 4, kBlankRow, "|||010|||||", {5, 1});
    add("sent number typed is kept", true, false, 1, 4, "|||123|||||", "|||123|||||", {5, 1});
    add("sent number on row 0 not written", true, false, 0, 4, kBlankRow, kBlankRow, {5, 0});
    add("own region replaces the message", true, false, 1, 5, "||||XX||||", "||||KE||||", {6, 1});
    add("call: nothing written", true, false, 1, 6, "|||||OH2ABC|||", "|||||OH2ABC|||", {7, 1});
    add("received report replaced by the default", true, false, 1, 7, "||||||57||", "||||||599||",
        {8, 1});
    // A received number of one space is left as it is and the cursor stays on column 8, without an
    // error box.
    add("received number blank: cursor stays", true, false, 1, 8, "||||||| |", "||||||| |", {8, 1});
    add("received number 5 becomes 005", true, false, 1, 8, "|||||||5|", "|||||||005|", {9, 1});
    add("received number 12 becomes 012", true, false, 1, 8, "|||||||12|", "|||||||012|", {9, 1});
    add("received number 123 stays", true, false, 1, 8, "|||||||123|", "|||||||123|", {9, 1});
    // Longer numbers keep only their last three characters: 1234 gives 234.
    add("received number 1234 keeps its last three", true, false, 1, 8, "|||||||1234|",
        "|||||||234|", {9, 1});
    // " A5 " is trimmed to "A5", then padded with zeros on the left to three characters: "0A5".
    add("received number trimmed, letters kept", true, false, 1, 8, "||||||| A5 |", "|||||||0A5|",
        {9, 1});
    // The sent number above is empty, so nothing is written, the cursor stays on column 4 and one
    // error box shows the conversion message.
    QTest::newRow("sent number after a blank one fails, cursor stays")
        << true << false << false << 1 << 4 << blankNumberAbove << kBlankRow << kBlankRow
        << QPoint(4, 1) << "'' is not a valid integer value.";

    // FastLogging: the whole sent exchange at once, then the call.
    add("fast: time fills the sent exchange", true, true, 1, 2, kBlankRow, "|1405|599|010|KE||||",
        {6, 1});
    add("fast: report fills the sent exchange", true, true, 1, 3, "||579||||||", "||599|010|KE||||",
        {6, 1});
    // Row 0's sent number is forced to 001 even over a typed 123; on later rows a typed number is
    // kept.
    add("fast: row 0 always starts at 001", true, true, 0, 2, "|1400||123|||||",
        "|1400|599|001|KE||||", {6, 0});
    add("fast: a sent number typed on a later row is kept", true, true, 1, 3, "|||123|||||",
        "||599|123|KE||||", {6, 1});
    // The time is copied and the report written before the bad number above fails, so both stay
    // and the cursor does not leave the time cell.
    QTest::newRow("fast: time and report stay when the number above is bad")
        << true << true << false << 1 << 2 << QStringLiteral("3525|1405|579|3x|PM||||") << kBlankRow
        << "|1405|599||||||" << QPoint(2, 1) << "'3x' is not a valid integer value.";
    QTest::newRow("fast: report stays when the number above is blank")
        << true << true << false << 1 << 3 << blankNumberAbove << kBlankRow << "||599||||||"
        << QPoint(3, 1) << "'' is not a valid integer value.";

    // AutoUpdate off: one column right, nothing written.
    for (int column = 1; column <= 8; ++column) {
        // Without AutoUpdate, FastLogging changes nothing here: Enter only moves one column right
        // on the blank row.
        QTest::addRow("no auto-update: column %d moves right", column)
            << false << true << false << 1 << column << kAbove << kBlankRow << kBlankRow
            << QPoint(column + 1, 1) << none;
    }
}

void GridWindowTest::enterInColumn() {
    QFETCH(bool, autoUpdate);
    QFETCH(bool, fastLogging);
    QFETCH(bool, band40);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, above);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QPoint, cursor);
    QFETCH(QString, error);

    EntryWindow window;
    // setChecked, unlike a click, sets the row's state whatever the box showed before.
    Control<QCheckBox>(window.form, "AUCB")->setChecked(autoUpdate);
    Control<QCheckBox>(window.form, "FLCB")->setChecked(fastLogging);
    if (band40) {
        window.click(Control<QToolButton>(window.form, "BandSB2"));
    }
    if (row > 0) {
        // Only row 1 has a row above; on row 0 nothing is written there.
        window.setRow(row - 1, above);
    }
    window.setRow(row, before);
    // A blank row below makes row+2 rows, so the count check shows that an Enter in columns 1 to 8
    // added no row.
    window.setRow(row + 1, kBlankRow);
    window.clickCell(column, row);

    window.enter();

    QCOMPARE(window.row(row), after);
    QCOMPARE(window.cursor(), cursor);
    QCOMPARE(window.grid.cells().rowCount(), row + 2);
    if (error.isEmpty()) {
        QVERIFY(window.harness.errors.empty());
        // Enter opens the editor on the cell the cursor went to, ready for typing.
        QVERIFY(window.grid.isEditing());
        QCOMPARE(window.grid.currentIndex(), window.grid.model()->index(cursor.y(), cursor.x()));
    } else {
        // On failure only the single error text is checked; the editor state is not.
        QCOMPARE(window.harness.errors.size(), 1U);
        QCOMPARE(ToQt(window.harness.errors.front()), error);
    }
}

// Each row gives the band, the frequency of the finished row 0, and what the new row 1 must get
// when Enter leaves column 9.
void GridWindowTest::rowAdvance_data() {
    QTest::addColumn<bool>("band40");
    QTest::addColumn<QString>("previous");
    QTest::addColumn<QString>("next");

    // On 80 m, in these rows, 1830, 3550 and 3800 are carried while 3801 and 7010 fall back to
    // 3500.
    QTest::newRow("80 m: 3550 carried") << false << "3550"
                                        << "3550";
    QTest::newRow("80 m: 3800 carried") << false << "3800"
                                        << "3800";
    QTest::newRow("80 m: 3801 falls back") << false << "3801"
                                           << "3500";
    QTest::newRow("80 m: 7010 falls back") << false << "7010"
                                           << "3500";
    QTest::newRow("80 m: 1830 carried") << false << "1830"
                                        << "1830";
    QTest::newRow("40 m: 7010 carried") << true << "7010"
                                        << "7010";
    QTest::newRow("40 m: 7000 carried") << true << "7000"
                                        << "7000";
    // On 40 m, values below 7000 are raised to 7000, and 7000 up to 14025 in these rows are
    // carried.
    QTest::newRow("40 m: 6999 raised") << true << "6999"
                                       << "7000";
    QTest::newRow("40 m: 3550 raised") << true << "3550"
                                       << "7000";
    QTest::newRow("40 m: 14025 carried") << true << "14025"
                                         << "14025";
    // The text is carried exactly, leading space and plus sign included.
    QTest::newRow("carried as typed") << false << " +3525"
                                      << " +3525";
}

void GridWindowTest::rowAdvance() {
    QFETCH(bool, band40);
    QFETCH(QString, previous);
    QFETCH(QString, next);

    EntryWindow window;
    window.click(Control<QCheckBox>(window.form, "AUCB"));
    if (band40) {
        window.click(Control<QToolButton>(window.form, "BandSB2"));
    }
    window.setRow(0, kAbove);
    // kAbove's frequency is overwritten with the row's previous value.
    window.grid.cells().setCell(1, 0, FromQt(previous));
    window.clickCell(9, 0);

    window.enter();

    QCOMPARE(window.grid.cells().rowCount(), 2);
    // Only the frequency is written into the new row; its other eight cells stay empty.
    QCOMPARE(window.row(1), next + QStringLiteral("||||||||"));
    // Without FastLogging, the new row starts at its frequency cell with the editor open.
    QCOMPARE(window.cursor(), QPoint(1, 1));
    QVERIFY(window.grid.isEditing());
    QVERIFY(window.harness.errors.empty());
}

void GridWindowTest::rowAdvanceIntoExistingRow() {
    EntryWindow window;
    window.click(Control<QCheckBox>(window.form, "AUCB"));
    window.setRow(0, kAbove);
    window.setRow(1, QStringLiteral("7010|1406|599|010|KE|OH2BB|599|001|UU"));
    window.setRow(2, kBlankRow);
    window.clickCell(9, 0);

    // Correcting row 0 on 80 m and walking on leaves the 40 m QSO below as it was.
    window.enter();
    // The existing row 1 is entered, not a new one inserted: the count stays 3 and its 40 m
    // frequency is left untouched although the band is 80 m.
    QCOMPARE(window.grid.cells().rowCount(), 3);
    QCOMPARE(window.row(1), QStringLiteral("7010|1406|599|010|KE|OH2BB|599|001|UU"));
    QVERIFY(window.harness.errors.empty());
    QCOMPARE(window.cursor(), QPoint(1, 1));
    // The editor opens with the frequency selected: what is typed replaces it.
    window.type(QStringLiteral("3531"));
    QCOMPARE(window.cell(1, 1), QStringLiteral("3531"));

    // Above a filled row, a row without a frequency reads no number: no error box.
    window.grid.cells().setCell(1, 0, "");
    window.clickCell(9, 0);
    window.enter();
    QVERIFY(window.harness.errors.empty());
    QCOMPARE(window.cell(1, 1), QStringLiteral("3531"));
    QCOMPARE(window.cursor(), QPoint(1, 1));

    // From a row without a frequency: the row is added and current, nothing is written.
    window.clickCell(9, 2);
    // Leaving a row with a blank frequency for a new row fails once; row 3 is still added, stays
    // blank and becomes current at column 9.
    window.enter();
    QCOMPARE(window.harness.errors.size(), 1U);
    QCOMPARE(ToQt(window.harness.errors.front()),
             QStringLiteral("'' is not a valid integer value."));
    QCOMPARE(window.grid.cells().rowCount(), 4);
    QCOMPARE(window.row(3), kBlankRow);
    QCOMPARE(window.cursor(), QPoint(9, 3));

    // The next Enter starts afresh.
    window.grid.cells().setCell(1, 2, "3550");
    window.clickCell(9, 2);
    window.enter();
    // The count stays at 1, so this Enter raised nothing, and 3550 goes into the existing blank
    // row 3.
    QCOMPARE(window.harness.errors.size(), 1U);
    QCOMPARE(window.row(3), QStringLiteral("3550||||||||"));
}

// FastLogging without AutoUpdate: the new row gets nothing carried, yet the cursor goes to the
// time cell as in the walk.
void GridWindowTest::rowAdvanceWithoutAutoUpdate() {
    EntryWindow window;
    window.click(Control<QCheckBox>(window.form, "FLCB"));
    window.setRow(0, kAbove);
    window.clickCell(9, 0);

    window.enter();

    QCOMPARE(window.grid.cells().rowCount(), 2);
    QCOMPARE(window.row(1), kBlankRow);
    QCOMPARE(window.cursor(), QPoint(2, 1));
}

// Each modified Enter must act like plain Enter on a closed cell and in an open editor.
void GridWindowTest::enterWithModifiers_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");

    QTest::newRow("Shift+Enter") << int(Qt::Key_Return) << int(Qt::ShiftModifier);
    QTest::newRow("Ctrl+Enter") << int(Qt::Key_Return) << int(Qt::ControlModifier);
    // Keypad Enter is Qt::Key_Enter with KeypadModifier, a different key from Key_Return.
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
}

// Enter held with Shift or Ctrl, closed cell and open editor alike.
void GridWindowTest::enterWithModifiers() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    const auto press = [&](EntryWindow& window) {
        // The "\r" text goes with every key, as EntryWindow::enter sends it.
        window.press(static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers),
                     QStringLiteral("\r"));
    };

    EntryWindow window;
    window.click(Control<QCheckBox>(window.form, "AUCB"));
    window.clickCell(1, 0);
    press(window);
    QCOMPARE(window.row(0), QStringLiteral("3500||||||||"));
    QCOMPARE(window.cursor(), QPoint(2, 0));

    // The click leaves the time cell's editor, and typing "12" opens one on column 8, so the
    // second press reaches an open editor.
    window.clickCell(8, 0);
    window.type(QStringLiteral("12"));
    press(window);
    QCOMPARE(window.cell(8, 0), QStringLiteral("012"));
    QCOMPARE(window.cursor(), QPoint(9, 0));
    QVERIFY(window.grid.isEditing());
}

// The caller owns the returned test object through the unique_ptr.
std::unique_ptr<QObject> MakeGridWindowTest() {
    return std::make_unique<GridWindowTest>();
}

}  // namespace lumivex::testing

#include "GridWindowTest.moc"

// The QSO grid in the real window: the Enter walk of auto-fill, the keys the grid itself acts
// on, and the capitals forced on what is typed.
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

#include "tests/entry/EntryWindow.h"
#include "tests/entry/WindowTests.h"

namespace lumivex::testing {

namespace {

// The row above the rows the tables work on.
const QString kAbove = QStringLiteral("3525|1405|579|009|PM|OH1AA|599|005|KE");
const QString kBlankRow = QStringLiteral("||||||||");

}  // namespace

class GridWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void fastLoggingWalk();
    void enterInColumn_data();
    void enterInColumn();
    void rowAdvance_data();
    void rowAdvance();
    void rowAdvanceIntoExistingRow();
    void rowAdvanceWithoutAutoUpdate();
    void errorWithTheEditorOpen();
    void newWhileEditing();
    void enterWithModifiers_data();
    void enterWithModifiers();
    void enterTogglesEditorWhereCursorStays();
    void typingRightAfterAClickOnTheCurrentCell();
    void f2OpensNoEditorKeypadTypesDigits();
    void movingKeys_data();
    void movingKeys();
    void capitals_data();
    void capitals();
};

// The walk of an evening: FastLogging from an empty grid through three rows, typed into the
// grid with Enter, digits and letters only.
void GridWindowTest::fastLoggingWalk() {
    EntryWindow window;
    window.click(window.form.AUCB);
    window.click(window.form.FLCB);
    window.clickCell(1, 0);

    window.enter();
    QCOMPARE(window.row(0), QStringLiteral("3500||||||||"));
    QCOMPARE(window.cursor(), QPoint(2, 0));
    QVERIFY(window.grid.isEditing());

    window.type(QStringLiteral("1405"));
    window.enter();
    QCOMPARE(window.row(0), QStringLiteral("3500|1405|599|001|KE||||"));
    QCOMPARE(window.cursor(), QPoint(6, 0));
    QVERIFY(window.grid.isEditing());

    window.type(QStringLiteral("oh2abc"));
    window.enter();
    QCOMPARE(window.cursor(), QPoint(7, 0));
    window.enter();
    QCOMPARE(window.cursor(), QPoint(8, 0));
    window.type(QStringLiteral("5"));
    window.enter();
    QCOMPARE(window.cursor(), QPoint(9, 0));
    window.type(QStringLiteral("ke"));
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
    QCOMPARE(window.grid.cells().rowCount(), 4);
    QCOMPARE(window.cursor(), QPoint(2, 3));
    QVERIFY(window.grid.isEditing());
    QVERIFY(window.harness.errors.empty());
}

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

    const QString none;
    const QString blankNumberAbove = QStringLiteral("3525|1405|579||PM|OH1AA|599|005|KE");
    const auto add = [&](const char* name, bool autoUpdate, bool fastLogging, int row, int column,
                         const QString& before, const QString& after, QPoint cursor) {
        QTest::newRow(name) << autoUpdate << fastLogging << false << row << column << kAbove
                            << before << after << cursor << none;
    };

    // AutoUpdate on, FastLogging off.
    add("frequency blank gets the band default", true, false, 1, 1, kBlankRow, "3500||||||||",
        {2, 1});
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
    add("sent number follows the row above", true, false, 1, 4, kBlankRow, "|||010|||||", {5, 1});
    add("sent number typed is kept", true, false, 1, 4, "|||123|||||", "|||123|||||", {5, 1});
    add("sent number on row 0 not written", true, false, 0, 4, kBlankRow, kBlankRow, {5, 0});
    add("own region replaces the message", true, false, 1, 5, "||||XX||||", "||||KE||||", {6, 1});
    add("call: nothing written", true, false, 1, 6, "|||||OH2ABC|||", "|||||OH2ABC|||", {7, 1});
    add("received report replaced by the default", true, false, 1, 7, "||||||57||", "||||||599||",
        {8, 1});
    add("received number blank: cursor stays", true, false, 1, 8, "||||||| |", "||||||| |", {8, 1});
    add("received number 5 becomes 005", true, false, 1, 8, "|||||||5|", "|||||||005|", {9, 1});
    add("received number 12 becomes 012", true, false, 1, 8, "|||||||12|", "|||||||012|", {9, 1});
    add("received number 123 stays", true, false, 1, 8, "|||||||123|", "|||||||123|", {9, 1});
    add("received number 1234 keeps its last three", true, false, 1, 8, "|||||||1234|",
        "|||||||234|", {9, 1});
    add("received number trimmed, letters kept", true, false, 1, 8, "||||||| A5 |", "|||||||0A5|",
        {9, 1});
    QTest::newRow("sent number after a blank one fails, cursor stays")
        << true << false << false << 1 << 4 << blankNumberAbove << kBlankRow << kBlankRow
        << QPoint(4, 1) << "'' is not a valid integer value.";

    // FastLogging: the whole sent exchange at once, then the call.
    add("fast: time fills the sent exchange", true, true, 1, 2, kBlankRow, "|1405|599|010|KE||||",
        {6, 1});
    add("fast: report fills the sent exchange", true, true, 1, 3, "||579||||||", "||599|010|KE||||",
        {6, 1});
    add("fast: row 0 always starts at 001", true, true, 0, 2, "|1400||123|||||",
        "|1400|599|001|KE||||", {6, 0});
    add("fast: a sent number typed on a later row is kept", true, true, 1, 3, "|||123|||||",
        "||599|123|KE||||", {6, 1});
    QTest::newRow("fast: time and report stay when the number above is bad")
        << true << true << false << 1 << 2 << QStringLiteral("3525|1405|579|3x|PM||||") << kBlankRow
        << "|1405|599||||||" << QPoint(2, 1) << "'3x' is not a valid integer value.";
    QTest::newRow("fast: report stays when the number above is blank")
        << true << true << false << 1 << 3 << blankNumberAbove << kBlankRow << "||599||||||"
        << QPoint(3, 1) << "'' is not a valid integer value.";

    // AutoUpdate off: one column right, nothing written.
    for (int column = 1; column <= 8; ++column) {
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
    window.form.AUCB->setChecked(autoUpdate);
    window.form.FLCB->setChecked(fastLogging);
    if (band40) {
        window.click(window.form.BandSB2);
    }
    if (row > 0) {
        window.setRow(row - 1, above);
    }
    window.setRow(row, before);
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
        QCOMPARE(window.harness.errors.size(), 1U);
        QCOMPARE(ToQt(window.harness.errors.front()), error);
    }
}

void GridWindowTest::rowAdvance_data() {
    QTest::addColumn<bool>("band40");
    QTest::addColumn<QString>("previous");
    QTest::addColumn<QString>("next");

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
    QTest::newRow("40 m: 6999 raised") << true << "6999"
                                       << "7000";
    QTest::newRow("40 m: 3550 raised") << true << "3550"
                                       << "7000";
    QTest::newRow("40 m: 14025 carried") << true << "14025"
                                         << "14025";
    QTest::newRow("carried as typed") << false << " +3525"
                                      << " +3525";
}

void GridWindowTest::rowAdvance() {
    QFETCH(bool, band40);
    QFETCH(QString, previous);
    QFETCH(QString, next);

    EntryWindow window;
    window.click(window.form.AUCB);
    if (band40) {
        window.click(window.form.BandSB2);
    }
    window.setRow(0, kAbove);
    window.grid.cells().setCell(1, 0, FromQt(previous));
    window.clickCell(9, 0);

    window.enter();

    QCOMPARE(window.grid.cells().rowCount(), 2);
    QCOMPARE(window.row(1), next + QStringLiteral("||||||||"));
    QCOMPARE(window.cursor(), QPoint(1, 1));
    QVERIFY(window.grid.isEditing());
    QVERIFY(window.harness.errors.empty());
}

void GridWindowTest::rowAdvanceIntoExistingRow() {
    EntryWindow window;
    window.click(window.form.AUCB);
    window.setRow(0, kAbove);
    window.setRow(1, QStringLiteral("7010|1406|599|010|KE|OH2BB|599|001|UU"));
    window.setRow(2, kBlankRow);
    window.clickCell(9, 0);

    window.enter();
    QCOMPARE(window.grid.cells().rowCount(), 3);
    QCOMPARE(window.row(1), QStringLiteral("3525|1406|599|010|KE|OH2BB|599|001|UU"));
    QCOMPARE(window.cursor(), QPoint(1, 1));
    // The editor opens with the frequency selected: what is typed replaces it.
    window.type(QStringLiteral("3531"));
    QCOMPARE(window.cell(1, 1), QStringLiteral("3531"));

    // From a row without a frequency: the row is added and current, nothing is written.
    window.clickCell(9, 2);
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
    QCOMPARE(window.harness.errors.size(), 1U);
    QCOMPARE(window.row(3), QStringLiteral("3550||||||||"));
}

// An error in the open editor is shown once; the editor stays open on the cell, and the keys
// the grid leaves to the editor reach the handler once too.
void GridWindowTest::errorWithTheEditorOpen() {
    EntryWindow window;
    window.click(window.form.AUCB);
    window.setRow(0, QStringLiteral("3525|1405|599||KE|OH1AA|599|005|KE"));
    window.setRow(1, kBlankRow);
    int keyDowns = 0;
    const auto handler = window.grid.onKeyDown;
    window.grid.onKeyDown = [&](int& key) {
        ++keyDowns;
        handler(key);
    };
    window.clickCell(4, 1);
    window.type(QStringLiteral("x"));
    window.press(Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    QVERIFY(window.grid.isEditing());
    keyDowns = 0;

    window.enter();
    QCOMPARE(keyDowns, 1);
    QCOMPARE(window.harness.errors.size(), 1U);
    QCOMPARE(window.cursor(), QPoint(4, 1));
    QVERIFY(window.grid.isEditing());

    window.press(Qt::Key_F5);
    window.press(Qt::Key_Home);
    QCOMPARE(keyDowns, 3);
    QCOMPARE(window.cursor(), QPoint(4, 1));
}

// "New" from the File menu while a cell far down is being edited: one empty row, the cursor
// in row 0 of the same column, and the keys still go to the grid.
void GridWindowTest::newWhileEditing() {
    EntryWindow window;
    for (int row = 0; row < 12; ++row) {
        window.setRow(row, kAbove);
    }
    window.grid.cells().setCell(6, 20, "OH0X");  // stored below the last row
    window.clickCell(6, 8);
    window.type(QStringLiteral("oh9"));
    QVERIFY(window.grid.isEditing());

    auto* file = window.form.findChild<QMenu*>(QStringLiteral("File1"));
    QMenuBar* bar = window.form.menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file->menuAction()).center());
    QTRY_VERIFY(file->isVisible());
    QTest::mouseClick(file, Qt::LeftButton, {}, file->actionGeometry(window.form.mnNew).center());
    QTRY_VERIFY(!file->isVisible());

    QCOMPARE(window.grid.cells().rowCount(), 1);
    QCOMPARE(window.cursor(), QPoint(6, 0));
    QCOMPARE(window.row(0), kBlankRow);
    QCOMPARE(window.cell(0, 0), QString());
    QCOMPARE(window.cell(6, 8), QString());
    QCOMPARE(window.cell(6, 20), QStringLiteral("OH0X"));
    QCOMPARE(window.grid.currentIndex(), window.grid.model()->index(0, 6));

    QCOMPARE(EntryWindow::focus(), static_cast<QWidget*>(&window.grid));
    window.type(QStringLiteral("k"));
    window.enter();
    QCOMPARE(window.row(0), QStringLiteral("|||||K|||"));
    QCOMPARE(window.grid.cells().rowCount(), 1);
}

void GridWindowTest::rowAdvanceWithoutAutoUpdate() {
    EntryWindow window;
    window.click(window.form.FLCB);
    window.setRow(0, kAbove);
    window.clickCell(9, 0);

    window.enter();

    QCOMPARE(window.grid.cells().rowCount(), 2);
    QCOMPARE(window.row(1), kBlankRow);
    QCOMPARE(window.cursor(), QPoint(2, 1));
}

void GridWindowTest::enterWithModifiers_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");

    QTest::newRow("Shift+Enter") << int(Qt::Key_Return) << int(Qt::ShiftModifier);
    QTest::newRow("Ctrl+Enter") << int(Qt::Key_Return) << int(Qt::ControlModifier);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
}

// Enter held with Shift or Ctrl, closed cell and open editor alike.
void GridWindowTest::enterWithModifiers() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    const auto press = [&](EntryWindow& window) {
        window.press(static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers),
                     QStringLiteral("\r"));
    };

    EntryWindow window;
    window.click(window.form.AUCB);
    window.clickCell(1, 0);
    press(window);
    QCOMPARE(window.row(0), QStringLiteral("3500||||||||"));
    QCOMPARE(window.cursor(), QPoint(2, 0));

    window.clickCell(8, 0);
    window.type(QStringLiteral("12"));
    press(window);
    QCOMPARE(window.cell(8, 0), QStringLiteral("012"));
    QCOMPARE(window.cursor(), QPoint(9, 0));
    QVERIFY(window.grid.isEditing());
}

void GridWindowTest::enterTogglesEditorWhereCursorStays() {
    EntryWindow window;
    window.click(window.form.AUCB);
    window.clickCell(8, 0);
    QVERIFY(!window.grid.isEditing());
    window.enter();
    QVERIFY(window.grid.isEditing());
    window.enter();
    QVERIFY(!window.grid.isEditing());
    QCOMPARE(window.cursor(), QPoint(8, 0));

    // A character typed on a closed cell replaces its text; Escape puts it back.
    window.grid.cells().setCell(6, 0, "OH1AA");
    window.clickCell(6, 0);
    window.type(QStringLiteral("k"));
    QCOMPARE(window.cell(6, 0), QStringLiteral("K"));
    window.press(Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    QCOMPARE(window.cell(6, 0), QStringLiteral("OH1AA"));
    QVERIFY(!window.grid.isEditing());
}

// An operator clicks the cell that is current already and types at once: nothing is lost.
void GridWindowTest::typingRightAfterAClickOnTheCurrentCell() {
    EntryWindow window;
    window.grid.cells().setCell(6, 0, "OH1AA");
    window.clickCell(6, 0);
    const QRect cell = window.grid.visualRect(window.grid.model()->index(0, 6));
    QTest::mouseClick(window.grid.viewport(), Qt::LeftButton, {}, cell.center());
    window.type(QStringLiteral("oh2"));
    QCOMPARE(window.cell(6, 0), QStringLiteral("OH2"));
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    window.type(QStringLiteral("b"));
    QCOMPARE(window.cell(6, 0), QStringLiteral("OH2B"));
}

void GridWindowTest::f2OpensNoEditorKeypadTypesDigits() {
    EntryWindow window;
    window.clickCell(6, 0);
    window.press(Qt::Key_F2);
    QVERIFY(!window.grid.isEditing());

    for (const char digit : {'1', '7', '9', '0'}) {
        window.press(static_cast<Qt::Key>(digit), Qt::KeypadModifier, QString(QLatin1Char(digit)));
    }
    QVERIFY(window.grid.isEditing());
    QCOMPARE(window.cell(6, 0), QStringLiteral("1790"));

    window.press(Qt::Key_F2);
    window.type(QStringLiteral("a"));
    QCOMPARE(window.cell(6, 0), QStringLiteral("1790A"));
}

void GridWindowTest::movingKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");

    const int tab = Qt::Key_Tab;
    const int none = Qt::NoModifier;
    QTest::newRow("Tab to the next cell") << tab << none << QPoint(3, 1) << QPoint(4, 1);
    QTest::newRow("Tab wraps to the next row") << tab << none << QPoint(9, 0) << QPoint(1, 1);
    QTest::newRow("Tab wraps from the last row to row 0")
        << tab << none << QPoint(9, 2) << QPoint(1, 0);
    QTest::newRow("Shift+Tab to the previous cell")
        << tab << int(Qt::ShiftModifier) << QPoint(4, 1) << QPoint(3, 1);
    QTest::newRow("Shift+Tab wraps to the row above")
        << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << QPoint(1, 1) << QPoint(9, 0);
    QTest::newRow("Shift+Tab wraps from row 0 to the last row")
        << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << QPoint(1, 0) << QPoint(9, 2);
    QTest::newRow("Down on the last row stays")
        << int(Qt::Key_Down) << none << QPoint(5, 2) << QPoint(5, 2);
    QTest::newRow("Up") << int(Qt::Key_Up) << none << QPoint(5, 2) << QPoint(5, 1);
    QTest::newRow("Left stops at column 1")
        << int(Qt::Key_Left) << none << QPoint(1, 1) << QPoint(1, 1);
    QTest::newRow("Right") << int(Qt::Key_Right) << none << QPoint(6, 0) << QPoint(7, 0);
}

// The grid's own moving keys pass the key-down handler unchanged and never add a row.
void GridWindowTest::movingKeys() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);

    EntryWindow window;
    window.grid.cells().setRowCount(3);
    const bool caretKey = key == Qt::Key_Left || key == Qt::Key_Right;
    for (const bool editing : {false, true}) {
        if (editing && caretKey) {
            break;  // in an open editor these move the caret
        }
        window.clickCell(from.x(), from.y());
        if (editing) {
            window.type(QStringLiteral("x"));
        }
        window.press(static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(window.cursor(), to);
        QCOMPARE(window.grid.cells().rowCount(), 3);
        QCOMPARE(window.grid.currentIndex(), window.grid.model()->index(to.y(), to.x()));
        if (window.cursor() != from) {
            QVERIFY(!window.grid.isEditing());
        }
        window.clickCell(to.x() == 1 ? 2 : 1, 0);
    }
}

void GridWindowTest::capitals_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("stored");

    QTest::newRow("call") << "oh2abc" << QByteArray("OH2ABC");
    QTest::newRow("capitals and digits stay") << "OH2/p" << QByteArray("OH2/P");
    QTest::newRow("small a umlaut") << QString::fromUtf8("\xc3\xa4") << QByteArray("\xc4");
    QTest::newRow("o umlaut after the first character")
        << QString::fromUtf8("k\xc3\xb6") << QByteArray("K\xd6");
    QTest::newRow("brace stays") << "{x}" << QByteArray("{X}");
    QTest::newRow("tilde and division sign stay")
        << QString::fromUtf8("~\xc3\xb7") << QByteArray("~\xf7");
}

// Forced on the character that starts editing and on those typed into the open editor.
void GridWindowTest::capitals() {
    QFETCH(QString, typed);
    QFETCH(QByteArray, stored);

    EntryWindow window;
    window.clickCell(6, 0);
    window.type(typed);
    QCOMPARE(QByteArray::fromStdString(window.grid.cells().cell(6, 0)), stored);
    window.enter();
    QCOMPARE(QByteArray::fromStdString(window.grid.cells().cell(6, 0)), stored);
}

std::unique_ptr<QObject> MakeGridWindowTest() {
    return std::make_unique<GridWindowTest>();
}

}  // namespace lumivex::testing

#include "GridWindowTest.moc"

// The QSO grid's own keys in the real window: the cell editor opening and closing, the moving
// keys, F2 and the keypad, the capitals forced on what is typed, and "New".
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>

#include "EntryWindow.h"
#include "WindowTests.h"

namespace lumivex::testing {

class GridKeysTest : public QObject {
    Q_OBJECT

  private slots:
    void errorWithTheEditorOpen();
    void newWhileEditing();
    void enterTogglesEditorWhereCursorStays();
    void typingRightAfterAClickOnTheCurrentCell();
    void f2OpensNoEditorKeypadTypesDigits();
    void movingKeys_data();
    void movingKeys();
    void capitals_data();
    void capitals();
};

// An error in the open editor is shown once; the editor stays open on the cell, and the keys
// the grid leaves to the editor reach the handler once too.
void GridKeysTest::errorWithTheEditorOpen() {
    EntryWindow window;
    window.click(Control<QCheckBox>(window.form, "AUCB"));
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
void GridKeysTest::newWhileEditing() {
    EntryWindow window;
    for (int row = 0; row < 12; ++row) {
        window.setRow(row, QStringLiteral("3525|1405|579|009|PM|OH1AA|599|005|KE"));
    }
    window.grid.cells().setCell(6, 20, "OH0X");  // stored below the last row
    window.clickCell(6, 8);
    window.type(QStringLiteral("oh9"));
    QVERIFY(window.grid.isEditing());

    auto* file = window.form.findChild<QMenu*>(QStringLiteral("File1"));
    QMenuBar* bar = window.form.menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file->menuAction()).center());
    QTRY_VERIFY(file->isVisible());
    QTest::mouseClick(file, Qt::LeftButton, {},
                      file->actionGeometry(Control<QAction>(window.form, "mnNew")).center());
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

void GridKeysTest::enterTogglesEditorWhereCursorStays() {
    EntryWindow window;
    window.click(Control<QCheckBox>(window.form, "AUCB"));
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
void GridKeysTest::typingRightAfterAClickOnTheCurrentCell() {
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

void GridKeysTest::f2OpensNoEditorKeypadTypesDigits() {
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

void GridKeysTest::movingKeys_data() {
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
    const int ctrl = Qt::ControlModifier;
    QTest::newRow("Ctrl+Home to the first row")
        << int(Qt::Key_Home) << ctrl << QPoint(5, 2) << QPoint(5, 0);
    QTest::newRow("Ctrl+End to the last row")
        << int(Qt::Key_End) << ctrl << QPoint(8, 0) << QPoint(8, 2);
    QTest::newRow("Ctrl+Home on the first row stays")
        << int(Qt::Key_Home) << ctrl << QPoint(3, 0) << QPoint(3, 0);
}

// The grid's own moving keys pass the key-down handler unchanged and never add a row.
void GridKeysTest::movingKeys() {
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

void GridKeysTest::capitals_data() {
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
void GridKeysTest::capitals() {
    QFETCH(QString, typed);
    QFETCH(QByteArray, stored);

    EntryWindow window;
    window.clickCell(6, 0);
    window.type(typed);
    QCOMPARE(QByteArray::fromStdString(window.grid.cells().cell(6, 0)), stored);
    window.enter();
    QCOMPARE(QByteArray::fromStdString(window.grid.cells().cell(6, 0)), stored);
}

std::unique_ptr<QObject> MakeGridKeysTest() {
    return std::make_unique<GridKeysTest>();
}

}  // namespace lumivex::testing

#include "GridKeysTest.moc"

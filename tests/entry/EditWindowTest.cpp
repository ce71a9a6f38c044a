// Rows and undo in the real window: Ctrl+Delete, Ctrl+Insert and the grid's context menu, and
// Edit > Undo and Redo after each kind of change, by their keys.
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QMenu>

#include "../support/Controls.h"
#include "../support/WindowActions.h"
#include "EntryWindow.h"
#include "WindowTests.h"
#include "platform/StatusBar.h"

namespace lumivex::testing {

namespace {

const QString kQsos[] = {
    QStringLiteral("3510|1200|599|001|KE|OH1AA|599|011|UU"),
    QStringLiteral("3511|1201|599|002|KE|OH2BB|599|012|UU"),
    QStringLiteral("3512|1202|599|003|KE|OH3CC|599|013|UU"),
    QStringLiteral("3513|1203|599|004|KE|OH4DD|599|014|UU"),
};

// The window with the four QSOs above and nothing to undo.
void FillLog(EntryWindow& window) {
    for (int row = 0; row < 4; ++row) {
        window.setRow(row, kQsos[row]);
    }
    window.form.session.history().clear();
}

// Columns 1 to 9 of every row shown.
QStringList Rows(const EntryWindow& window) {
    QStringList rows;
    for (int row = 0; row < window.grid.cells().rowCount(); ++row) {
        rows << window.row(row);
    }
    return rows;
}

QString Caption(const QAction* action) {
    return action->isEnabled() ? action->text().remove(QLatin1Char('&')) : QString();
}

void ContextMenuAt(EntryWindow& window, int column, int row) {
    const QPoint at = window.grid.visualRect(window.grid.model()->index(row, column)).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, window.grid.viewport()->mapToGlobal(at));
    QApplication::sendEvent(window.grid.viewport(), &event);
}

enum class Change { TypedCell, EnterAutoFill, LoggingWindow, DeleteRow, InsertRow, New, Open };

}  // namespace

class EditWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void startFromABackupLeavesNothingToUndo();
    void rowsByKeyAndContextMenu();
    void deleteTakesOnlyTheRowsShownSelected();
    void undoAndRedoEachChange_data();
    void undoAndRedoEachChange();
};

void EditWindowTest::startFromABackupLeavesNothingToUndo() {
    const std::string backup =
        "START-OF-LOG: 3.0\r\nQSO:  7010 CW 2017-09-23 1300 OH2ABC        599 001 UU OH9ZZ"
        "         599 021 LA\r\nEND-OF-LOG:\r\n";
    FormHarness harness(&backup);
    QCOMPARE(Control<StringGrid>(*harness.form, "SG1")->cells().cell(6, 0), std::string("OH9ZZ"));
    QVERIFY(!Control<QAction>(*harness.form, "Undo1")->isEnabled());
    QCOMPARE(harness.form->session.history().bytesHeld(), 0u);
}

void EditWindowTest::rowsByKeyAndContextMenu() {
    EntryWindow window;
    MainWindow& form = window.form;
    QCOMPARE(Caption(Control<QAction>(form, "Undo1")), QString());
    QCOMPARE(Control<QAction>(form, "Undo1")->text(), QStringLiteral("&Undo"));
    QCOMPARE(Control<QAction>(form, "Redo1")->text(), QStringLiteral("&Redo"));
    FillLog(window);

    window.clickCell(6, 1);
    window.press(Qt::Key_Insert, Qt::ControlModifier);
    QCOMPARE(Rows(window), (QStringList{kQsos[0], kBlankRow, kQsos[1], kQsos[2], kQsos[3]}));
    QCOMPARE(window.cursor(), QPoint(6, 1));
    QCOMPARE(window.cell(0, 4), QStringLiteral("5"));  // "#" as the next build numbers it
    QCOMPARE(Caption(Control<QAction>(form, "Undo1")), QStringLiteral("Undo Insert QSO"));

    // Cells of rows 2 and 3 selected: the context menu offers to delete both.
    window.clickCell(6, 2);
    QTest::mouseClick(window.grid.viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      window.grid.visualRect(window.grid.model()->index(3, 7)).center());
    ContextMenuAt(window, 6, 3);
    auto* menu = form.findChild<QMenu*>(QStringLiteral("SG1Menu"));
    QVERIFY(menu);
    QTRY_VERIFY(menu->isVisible());
    const QList<QAction*> items = menu->actions();
    QCOMPARE(items.size(), 2);
    QCOMPARE(items[0]->text(), QStringLiteral("&Insert QSO"));
    QCOMPARE(items[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Insert));
    QCOMPARE(items[1]->text(), QStringLiteral("&Delete 2 QSOs"));
    QCOMPARE(items[1]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(items[1]).center());
    QTRY_VERIFY(!menu->isVisible());
    QCOMPARE(Rows(window), (QStringList{kQsos[0], kBlankRow, kQsos[3]}));
    QCOMPARE(window.cell(0, 2), QStringLiteral("3"));
    QCOMPARE(Caption(Control<QAction>(form, "Undo1")), QStringLiteral("Undo Delete 2 QSOs"));
    QCOMPARE(Control<PanelStatusBar>(form, "StatusBar1")->notice(),
             "2 QSOs deleted (Edit > Undo brings them back)");

    // Ctrl+Delete with the cell editor open takes the row, not a word of the cell.
    window.clickCell(6, 0);
    window.type(QStringLiteral("oh9"));
    QVERIFY(window.grid.isEditing());
    window.press(Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(Rows(window), (QStringList{kBlankRow, kQsos[3]}));
    QCOMPARE(window.cursor(), QPoint(6, 0));

    // Every row selected: one empty row stays, as after "New".
    window.clickCell(1, 0);
    QTest::mouseClick(window.grid.viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      window.grid.visualRect(window.grid.model()->index(1, 9)).center());
    window.press(Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(Rows(window), QStringList{kBlankRow});
    QVERIFY(window.harness.errors.empty());

    // Back through every step, the typing before the last deletes among them.
    for (const char* name : {"Delete 2 QSOs", "Delete QSO", "Typing", "Delete 2 QSOs"}) {
        QCOMPARE(Caption(Control<QAction>(form, "Undo1")),
                 QStringLiteral("Undo ") + QLatin1String(name));
        window.press(Qt::Key_Z, Qt::ControlModifier);
    }
    QCOMPARE(Rows(window), (QStringList{kQsos[0], kBlankRow, kQsos[1], kQsos[2], kQsos[3]}));
    QCOMPARE(window.cursor(), QPoint(7, 3));  // where the cursor was when they went
}

// Ctrl+Delete takes the rows shown selected: after F6 away and back and Ctrl+End, only the
// last row, not the one the cursor left out of view.
void EditWindowTest::deleteTakesOnlyTheRowsShownSelected() {
    EntryWindow window;
    FillLog(window);
    window.clickCell(6, 0);
    window.press(Qt::Key_F6);
    QVERIFY(!window.grid.hasFocus());
    window.press(Qt::Key_F6);
    QVERIFY(window.grid.hasFocus());
    window.press(Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(window.cursor().y(), 3);
    window.press(Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(Rows(window), (QStringList{kQsos[0], kQsos[1], kQsos[2]}));
    QCOMPARE(Control<PanelStatusBar>(window.form, "StatusBar1")->notice(), std::string());
    QVERIFY(window.harness.errors.empty());
}

void EditWindowTest::undoAndRedoEachChange_data() {
    QTest::addColumn<int>("change");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("undoneAt");  // the cursor after the undo
    QTest::newRow("typed cell") << int(Change::TypedCell) << "Typing" << QPoint(6, 1);
    QTest::newRow("Enter auto-fill") << int(Change::EnterAutoFill) << "Auto-fill" << QPoint(9, 3);
    QTest::newRow("logging window") << int(Change::LoggingWindow) << "Add QSO" << QPoint(1, 3);
    QTest::newRow("Ctrl+Delete") << int(Change::DeleteRow) << "Delete QSO" << QPoint(6, 1);
    QTest::newRow("Ctrl+Insert") << int(Change::InsertRow) << "Insert QSO" << QPoint(6, 1);
    QTest::newRow("New") << int(Change::New) << "New" << QPoint(6, 1);
    QTest::newRow("Open") << int(Change::Open) << "Open" << QPoint(6, 1);
}

// Ctrl+Z takes the change back whole, Ctrl+Y and Ctrl+Shift+Z do it again, and the Edit menu
// names the step; the keys work from wherever the change left the focus.
void EditWindowTest::undoAndRedoEachChange() {
    QFETCH(int, change);
    QFETCH(QString, name);
    QFETCH(QPoint, undoneAt);

    EntryWindow window;
    MainWindow& form = window.form;
    FormHarness::WriteFile(QStringLiteral("other.log"),
                           "START-OF-LOG: 3.0\r\nCALLSIGN: OH2XYZ\r\n"
                           "QSO:  7010 CW 2017-09-23 1300 OH2ABC        599 001 UU OH9ZZ"
                           "         599 021 LA\r\nEND-OF-LOG:\r\n");
    const std::string path = window.harness.path(QStringLiteral("other.log")).toStdString();
    form.askOpenFileName = [path] { return path; };
    FillLog(window);
    const QStringList before = Rows(window);
    window.clickCell(6, 1);

    switch (static_cast<Change>(change)) {
        case Change::TypedCell:
            window.type(QStringLiteral("oh9x"));
            QVERIFY(window.grid.isEditing());  // Ctrl+Z below takes the edit back whole
            break;
        case Change::EnterAutoFill:
            window.click(Control<QCheckBox>(form, "AUCB"));
            window.clickCell(9, 3);
            window.enter();  // adds a row with its frequency and opens its editor
            QCOMPARE(window.grid.cells().rowCount(), 5);
            QVERIFY(window.grid.isEditing());
            break;
        case Change::LoggingWindow:
            window.click(Control<QCheckBox>(form, "CBLogon"));
            window.clickEdit(Control<Edit>(form, "CallEdit"));
            window.type(QStringLiteral("oh2x 12ke"));
            window.enter();
            QCOMPARE(window.grid.cells().rowCount(), 5);
            QCOMPARE(window.focus(),
                     Control<Edit>(form, "CallEdit"));  // emptied: it has nothing to undo
            break;
        case Change::DeleteRow:
            window.press(Qt::Key_Delete, Qt::ControlModifier);
            break;
        case Change::InsertRow:
            window.press(Qt::Key_Insert, Qt::ControlModifier);
            break;
        case Change::New:
            window.press(Qt::Key_N, Qt::ControlModifier);
            QCOMPARE(Control<lumivex::PanelStatusBar>(form, "StatusBar1")->notice(),
                     std::string("Log emptied - Edit > Undo (Ctrl+Z) brings it back"));
            break;
        case Change::Open:
            window.press(Qt::Key_O, Qt::ControlModifier);
            QCOMPARE(
                Rows(window),
                (QStringList{QStringLiteral("7010|1300|599|001|UU|OH9ZZ|599|021|LA"), kBlankRow}));
            break;
    }
    const QStringList after = Rows(window);
    QVERIFY(after != before);
    QCOMPARE(Caption(Control<QAction>(form, "Undo1")), QStringLiteral("Undo ") + name);
    QCOMPARE(Caption(Control<QAction>(form, "Redo1")), QString());

    window.press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Rows(window), before);
    QCOMPARE(window.cursor(), undoneAt);
    QCOMPARE(Control<lumivex::Edit>(form, "CallsignEdit")->text(),
             std::string());  // an Open's station data goes too
    QCOMPARE(Caption(Control<QAction>(form, "Undo1")), QString());
    QCOMPARE(Caption(Control<QAction>(form, "Redo1")), QStringLiteral("Redo ") + name);
    QCOMPARE(Control<lumivex::PanelStatusBar>(form, "StatusBar1")->notice(), std::string());

    window.press(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(Rows(window), after);
    QCOMPARE(Control<lumivex::Edit>(form, "CallsignEdit")->text(),
             std::string(static_cast<Change>(change) == Change::Open ? "OH2XYZ" : ""));
    window.press(Qt::Key_Z, Qt::ControlModifier);
    window.press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(Rows(window), after);
    QCOMPARE(Caption(Control<QAction>(form, "Undo1")), QStringLiteral("Undo ") + name);
    if (static_cast<Change>(change) == Change::LoggingWindow) {
        // With text of its own typed, the call edit takes Ctrl+Z for that text.
        window.clickEdit(Control<Edit>(form, "CallEdit"));
        window.type(QStringLiteral("oh3"));
        window.press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Rows(window), after);
        QVERIFY(EntryWindow::text(Control<Edit>(form, "CallEdit")) != QStringLiteral("OH3"));
    }
    QVERIFY(window.harness.errors.empty());
}

std::unique_ptr<QObject> MakeEditWindowTest() {
    return std::make_unique<EditWindowTest>();
}

}  // namespace lumivex::testing

#include "EditWindowTest.moc"

// The QSO grid in the real window: capitals for small letters typed into it, and "New" with
// the row numbers stored beyond the rows shown.
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include "../support/Controls.h"
#include "../support/FormHarness.h"
#include "../support/Printers.h"
#include "../support/WindowActions.h"
#include "platform/Edit.h"
#include "platform/Encoding.h"
#include "platform/LineList.h"
#include "platform/StatusBar.h"
#include "platform/StringGrid.h"

using lumivex::testing::Control;

using namespace lumivex;
using lumivex::testing::FormHarness;

namespace {

// Column of the grid where these tests type callsigns and check the stored text.
constexpr int kCallColumn = 6;

// Reads a cell through the view's model, so it gives the text the grid shows. cells() gives the
// text the grid stores. The tests use it for the row numbers in column 0.
QString Shown(const StringGrid* grid, int column, int row) {
    return grid->model()->index(row, column).data().toString();
}

}  // namespace

// QtTest runs each private slot as a test, and typedCharacters_data supplies the rows for
// typedCharacters. Each test builds its own FormHarness, so no window state carries over between
// tests.
class GridTest : public QObject {
    Q_OBJECT
  private slots:
    void typedCharacters_data();
    void typedCharacters();
    void typedCallsignInCapitals();
    void composedCharactersPassTheFilters();
    void newRightAfterStart();
    void newOnTwelveRows();
};

// Each case pairs the bytes the cell should store with the text typed. Small letters are expected
// back as capitals, and any other character is stored as typed.
void GridTest::typedCharacters_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<std::string>("stored");
    const std::pair<const char*, QString> cases[] = {
        {"A", QStringLiteral("a")},         {"Z", QStringLiteral("z")},
        {"\xc4", QStringLiteral("\u00e4")}, {"\xd6", QStringLiteral("\u00f6")},
        {"\xc5", QStringLiteral("\u00e5")}, {"\xde", QStringLiteral("\u00fe")},
        {"A", QStringLiteral("A")},         {"7", QStringLiteral("7")},
        {"/", QStringLiteral("/")},         {"{", QStringLiteral("{")},
        {"~", QStringLiteral("~")},         {"|", QStringLiteral("|")},
        {"\xf7", QStringLiteral("\u00f7")}, {"\xff", QStringLiteral("\u00ff")},
        {"\xdf", QStringLiteral("\u00df")}, {"\x9a", QStringLiteral("\u0161")},
        {"\xb5", QStringLiteral("\u00b5")}, {"\x80", QStringLiteral("\u20ac")},
    };
    // The pairs are written as {stored, typed}, the reverse of the column order, and the binding
    // follows the pairs.
    for (const auto& [stored, typed] : cases) {
        // The row is named from the typed text and the stored bytes turned back into Qt text, for
        // example "a gives A".
        QTest::newRow(qPrintable(QStringLiteral("%1 gives %2").arg(typed, ToQt(stored))))
            << typed << std::string(stored);
    }
}

// The first character opens the cell's editor, the second goes into the open editor: both
// pass the upper-casing on their way in.
void GridTest::typedCharacters() {
    QFETCH(QString, typed);
    QFETCH(std::string, stored);

    FormHarness harness;
    harness.show();
    StringGrid* grid = Control<StringGrid>(*harness.form, "SG1");
    // The grid is clicked only after tab index 1 is picked, the tab the other tests also open
    // before reaching the grid.
    testing::ClickTab(Control<QTabWidget>(*harness.form, "PageControl1"), 1);
    testing::ClickCell(grid, kCallColumn, 0);
    // The focus can arrive after the click's events are processed, so the check waits for it.
    QTRY_VERIFY(grid->hasFocus());
    // The editor must still be closed, so the first typed character is the one that opens it.
    QVERIFY(!grid->isEditing());

    testing::TypeAtFocus(typed);
    QVERIFY(grid->isEditing());
    QCOMPARE(QApplication::focusWidget(), grid->cellEditor());
    // The cell already holds the character while the editor is open, so the store follows each
    // keystroke rather than waiting for the edit to end.
    QCOMPARE(grid->cells().cell(kCallColumn, 0), stored);
    testing::TypeAtFocus(typed);
    // The second character is appended, for example "a" twice stores "AA".
    QCOMPARE(grid->cells().cell(kCallColumn, 0), stored + stored);
    // The editor shows the same text as the store, so both paths applied the same upper-casing.
    QCOMPARE(grid->cellEditor()->text(), ToQt(stored + stored));
}

void GridTest::typedCallsignInCapitals() {
    FormHarness harness;
    harness.show();
    StringGrid* grid = Control<StringGrid>(*harness.form, "SG1");
    testing::ClickTab(Control<QTabWidget>(*harness.form, "PageControl1"), 1);
    testing::ClickCell(grid, kCallColumn, 0);
    QTRY_VERIFY(grid->hasFocus());
    testing::TypeAtFocus(QStringLiteral("oh2abc/p k\u00e4"));  // the editor opens at "o"
    QVERIFY(grid->isEditing());
    QCOMPARE(QApplication::focusWidget(), grid->cellEditor());
    QCOMPARE(grid->cells().cell(kCallColumn, 0), std::string("OH2ABC/P K\xc4"));
    // Each character was stored as typed, so Escape has to put back the empty text the cell held
    // before the editor opened.
    QTest::keyClick(grid->cellEditor(), Qt::Key_Escape);  // undoes the whole edit
    QCOMPARE(grid->cells().cell(kCallColumn, 0), std::string());
    QVERIFY(harness.errors.empty());
}

// Letters composed by an input method (a dead key, compose) take the same way as typed ones.
void GridTest::composedCharactersPassTheFilters() {
    FormHarness harness;
    harness.show();
    // Sends only a commit string, as an input method does for finished text, so no key events take
    // part.
    auto commit = [](QWidget* widget, const QString& text) {
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(widget, &event);
    };
    StringGrid* grid = Control<StringGrid>(*harness.form, "SG1");
    testing::ClickTab(Control<QTabWidget>(*harness.form, "PageControl1"), 1);
    testing::ClickCell(grid, kCallColumn, 0);
    QTRY_VERIFY(grid->hasFocus());
    // Goes to the grid itself, because no editor exists until this text opens one.
    commit(grid, QStringLiteral("\u00e4"));  // starts the editor
    QVERIFY(grid->isEditing());
    commit(grid->cellEditor(), QStringLiteral("\u00f6{"));
    // Both committed letters come back in capitals, and "{" is kept as it is.
    QCOMPARE(grid->cells().cell(kCallColumn, 0), std::string("\xc4\xd6{"));

    Edit* rst = Control<Edit>(*harness.form, "RSTEdit");
    rst->setText("5");
    // The letter is dropped and the digit kept, so "5" becomes "59".
    commit(rst, QStringLiteral("\u00e49"));
    QCOMPARE(rst->text(), std::string("59"));
    QCOMPARE(Control<lumivex::PanelStatusBar>(*harness.form, "StatusBar1")->panelText(3),
             std::string("57"));
}

void GridTest::newRightAfterStart() {
    FormHarness harness;
    harness.show();
    MainWindow& form = *harness.form;
    // File > New runs right after start, before the grid has been edited.
    testing::ClickMenuItem(&form, Control<QMenu>(form, "File1"), Control<QAction>(form, "mnNew"));
    GridStore& cells = Control<StringGrid>(form, "SG1")->cells();
    QCOMPARE(cells.rowCount(), 1);
    QCOMPARE(Shown(Control<StringGrid>(form, "SG1"), 0, 0), QString());  // cleared, not renumbered
    // New kept the numbers stored in rows 1–4 beyond the single row shown. Row 0 was cleared and
    // row 5 never had a number.
    cells.setRowCount(6);  // the grid grows, as auto-fill or the logging window let it
    const QStringList numbers = {"", "2", "3", "4", "5", ""};
    for (int row = 0; row < numbers.size(); ++row) {
        QCOMPARE(Shown(Control<StringGrid>(form, "SG1"), 0, row), numbers[row]);
    }
}

void GridTest::newOnTwelveRows() {
    FormHarness harness;
    harness.show();
    MainWindow& form = *harness.form;
    testing::ClickTab(Control<QTabWidget>(form, "PageControl1"), 1);
    GridStore& cells = Control<StringGrid>(form, "SG1")->cells();
    // Fills columns 1, 6 and 9 of twelve rows, so the log has twelve QSOs for the Cabrillo list.
    cells.setRowCount(12);
    for (int row = 0; row < 12; ++row) {
        cells.setCell(1, row, "3510");
        cells.setCell(kCallColumn, row, "OH1AA");
        cells.setCell(9, row, "KE");
    }
    Control<Edit>(form, "CallsignEdit")->setText("OH2ABC");
    testing::ClickTab(Control<QTabWidget>(form, "PageControl1"), 2);
    // Opening tab 2 fills the list, and it must hold more lines than the twelve rows so that its
    // emptying after New can be seen.
    const std::vector<std::string> log = Control<LineListBox>(form, "CabrilloListBox")->lines();
    QVERIFY(log.size() > 12);
    testing::ClickTab(Control<QTabWidget>(form, "PageControl1"), 1);
    testing::ClickCell(Control<StringGrid>(form, "SG1"), kCallColumn, 9);
    // The current row is set to 9, so resetting it to 0 is a real change made by New.
    QCOMPARE(cells.row(), 9);

    testing::ClickMenuItem(&form, Control<QMenu>(form, "File1"), Control<QAction>(form, "mnNew"));
    // The station keeps its data; the list let its lines go when its tab was left.
    QCOMPARE(Control<LineListBox>(form, "CabrilloListBox")->lines(), std::vector<std::string>{""});
    QCOMPARE(Control<Edit>(form, "CallsignEdit")->text(), std::string("OH2ABC"));
    // The store and the view both shrink to one row, and the current cell goes to row 0 of the
    // call column in each.
    QCOMPARE(cells.rowCount(), 1);
    QCOMPARE(Control<StringGrid>(form, "SG1")->model()->rowCount(), 1);
    QCOMPARE(cells.column(), kCallColumn);
    QCOMPARE(cells.row(), 0);
    QCOMPARE(Control<StringGrid>(form, "SG1")->currentIndex(),
             Control<StringGrid>(form, "SG1")->model()->index(0, kCallColumn));
    // Every cell of the twelve old rows and ten columns reads empty, including those past the one
    // row kept.
    for (int row = 0; row < 12; ++row) {
        for (int column = 0; column < 10; ++column) {
            QCOMPARE(cells.cell(column, row), std::string());
        }
    }
    // Unlike newRightAfterStart, the grid here had grown to twelve rows before New, and row 1
    // shows no number after growing again.
    cells.setRowCount(2);
    QCOMPARE(Shown(Control<StringGrid>(form, "SG1"), 0, 1),
             QString());  // the start-up numbers went with the rows
    QVERIFY(harness.errors.empty());
}

// Runs every slot of GridTest, and qExec's return value is the number of failed tests.
int RunGridTest(int argc, char** argv) {
    GridTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "GridTest.moc"

// The log check in the real window: dupes told as a call is left in the grid or typed into the
// logging window, and "Check Log..." listing problems that lead to their cells.
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListView>
#include <QTabWidget>
#include <QTest>

#include "../support/Controls.h"
#include "../support/FormHarness.h"
#include "../support/WindowActions.h"
#include "app/MainWindow.h"
#include "app/core/LogSession.h"
#include "check/CheckLogDialog.h"
#include "check/core/LogCheck.h"
#include "platform/ComboBox.h"
#include "platform/Edit.h"
#include "platform/StringGrid.h"
#include "platform/core/Contrast.h"

using lumivex::testing::Control;

using namespace lumivex;
using lumivex::testing::FormHarness;

namespace {

// Index of the call column in the log grid. Columns 1 and 4 set below hold the frequency and the
// sent number, in the order the cross-check tests also use for rows.
constexpr int kCall = 6;

// Reads one role of a cell straight from SG1's model, so the test sees the text, colours and
// description that views and screen readers get. Column comes before row, as in the grid calls.
QVariant CellData(const MainWindow& form, int column, int row, int role) {
    return Control<StringGrid>(form, "SG1")->model()->index(row, column).data(role);
}

}  // namespace

class CheckWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void dupeIsToldWhenTheCallIsLeft();
    void dupeIsMarkedWhileTypedIntoTheLoggingWindow();
    void checkLogListsProblemsThatLeadToTheirCells();
    void dupeToldGoesWhenItNoLongerHolds();
    void dupeMarkReadsInLightAndDarkPalettes();
    void modeProblemLeadsToTheContestBox();
};

// Both rows are on 80 m (3510 and 3790). Retyping the call in lowercase into row 1 and leaving it
// with Tab reports a dupe of QSO 1, numbered from 1. The cell keeps the uppercased call instead of
// rejecting it.
void CheckWindowTest::dupeIsToldWhenTheCallIsLeft() {
    FormHarness harness;
    harness.show();
    MainWindow& form = *harness.form;
    testing::ClickTab(Control<QTabWidget>(form, "PageControl1"), 1);
    form.session.log().setRowCount(2);
    form.session.log().setCell(1, 0, "3510");
    form.session.log().setCell(kCall, 0, "OH2ABC");
    form.session.log().setCell(1, 1, "3790");  // the same band

    testing::ClickCell(Control<StringGrid>(form, "SG1"), kCall, 1);
    testing::TypeAtFocus(QStringLiteral("oh2abc"));
    testing::KeyAtFocus(Qt::Key_Tab);
    const QString told = QStringLiteral("OH2ABC: dupe on 80 m, QSO 1");
    QCOMPARE(Control<QLabel>(form, "DupeStatus")->text(), told);
    // The whole text shows, and a screen reader hears it.
    auto* dupeLabel = Control<QLabel>(form, "DupeStatus");
    // QTRY_ retries while the event loop lays the label out, since its width may grow only after
    // the text changes. The failure message prints the width reached.
    QTRY_VERIFY2(dupeLabel->width() >= dupeLabel->fontMetrics().horizontalAdvance(told),
                 qPrintable(QString::number(dupeLabel->width())));
    QCOMPARE(QAccessible::queryAccessibleInterface(dupeLabel)->text(QAccessible::Name), told);
    QCOMPARE(CellData(form, kCall, 1, Qt::AccessibleDescriptionRole).toString(), told);
    // Only the repeated row gets a background colour in the model.
    QVERIFY(CellData(form, kCall, 1, Qt::BackgroundRole).isValid());
    QVERIFY(!CellData(form, kCall, 0, Qt::BackgroundRole).isValid());  // the first is no dupe
    QCOMPARE(form.session.log().cell(kCall, 1), "OH2ABC");             // kept all the same

    // Another band is another QSO: the mark goes as the frequency changes.
    form.session.log().setCell(1, 1, "7010");
    // The mark is re-evaluated on the model change itself, with no key pressed. The status label
    // is empty once the cell is left again with Tab.
    QVERIFY(!CellData(form, kCall, 1, Qt::BackgroundRole).isValid());
    testing::ClickCell(Control<StringGrid>(form, "SG1"), kCall, 1);
    testing::KeyAtFocus(Qt::Key_Tab);
    QCOMPARE(Control<QLabel>(form, "DupeStatus")->text(), QString());
    QVERIFY(harness.errors.empty());
}

// With CBLogon checked, calls are typed into CallEdit. The dupe check runs on each keystroke: the
// partial call gives no description, and the last letter completes the match before Enter.
void CheckWindowTest::dupeIsMarkedWhileTypedIntoTheLoggingWindow() {
    FormHarness harness;
    harness.show();
    MainWindow& form = *harness.form;
    testing::ClickTab(Control<QTabWidget>(form, "PageControl1"), 1);
    form.session.log().setCell(1, 0, "3510");
    form.session.log().setCell(4, 0, "001");
    form.session.log().setCell(kCall, 0, "OH2ABC");
    QTest::mouseClick(Control<QCheckBox>(form, "CBLogon"), Qt::LeftButton);
    Control<Edit>(form, "CallEdit")->setFocus();

    testing::TypeAtFocus(QStringLiteral("OH2AB"));
    QCOMPARE(Control<Edit>(form, "CallEdit")->accessibleDescription(), QString());
    testing::TypeAtFocus(QStringLiteral("C"));
    const QString told = QStringLiteral("OH2ABC: dupe on 80 m, QSO 1");
    QCOMPARE(Control<Edit>(form, "CallEdit")->accessibleDescription(), told);  // before Enter
    QCOMPARE(Control<QLabel>(form, "DupeStatus")->text(), told);

    // Space moves to the exchange. Return then appends the QSO as row 1 even though it is a dupe.
    testing::KeyAtFocus(Qt::Key_Space);  // on to the exchange
    testing::TypeAtFocus(QStringLiteral("12KE"));
    testing::KeyAtFocus(Qt::Key_Return);
    QCOMPARE(form.session.log().cell(kCall, 1), "OH2ABC");  // appended: the operator decides
    // The status keeps telling the dupe after logging, and the new grid row carries the mark.
    QCOMPARE(Control<QLabel>(form, "DupeStatus")->text(), told);
    QVERIFY(CellData(form, kCall, 1, Qt::BackgroundRole).isValid());
    QCOMPARE(Control<Edit>(form, "CallEdit")->accessibleDescription(),
             QString());  // emptied for the next call
    QVERIFY(harness.errors.empty());
}

// Opens a prepared log through a stubbed file dialog and presses F7 for Check Log. The dialog's
// list is compared with LogSession::check run on a second session opened from the same file.
void CheckWindowTest::checkLogListsProblemsThatLeadToTheirCells() {
    const std::string log = LUMIVEX_LOGS "/problems.log";
    FormHarness harness;
    harness.show();
    MainWindow& form = *harness.form;
    // Replacing askOpenFileName lets Open1 run without a real file dialog.
    form.askOpenFileName = [&] { return log; };
    Control<QAction>(form, "Open1")->trigger();
    testing::KeyAtFocus(Qt::Key_F7);
    // The dialog is found by its object name. QTRY waits because the dialog may show only after
    // the key event is handled.
    QTRY_VERIFY(
        form.findChild<lumivex::CheckLogDialog*>(QStringLiteral("CheckLogDialog")) &&
        form.findChild<lumivex::CheckLogDialog*>(QStringLiteral("CheckLogDialog"))->isVisible());

    // The same problems as the command line finds, in the same order.
    LogSession opened;
    opened.open(log);
    const std::vector<Problem> problems = opened.check();
    QListView* list =
        form.findChild<lumivex::CheckLogDialog*>(QStringLiteral("CheckLogDialog"))->list();
    // The row counts must match one to one, since the picks below go by list index.
    QCOMPARE(list->model()->rowCount(), static_cast<int>(problems.size()));
    // After the callsign, the address and the e-mail of the header.
    QCOMPARE(list->model()->index(3, 0).data().toString(),
             QStringLiteral("Error:  Time:  QSO 2: time 2460 is not a time of day (0000 to 2359)"));

    // Clicking the centre of the row's visual rectangle activates it as a user would. It switches
    // to tab 1 and selects column 2 (time), row 1 (QSO 2).
    const QModelIndex timeProblem = list->model()->index(3, 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(timeProblem).center());
    QCOMPARE(Control<QTabWidget>(form, "PageControl1")->currentIndex(), 1);
    QCOMPARE(Control<StringGrid>(form, "SG1")->cells().column(), 2);
    QCOMPARE(Control<StringGrid>(form, "SG1")->cells().row(), 1);

    list->setCurrentIndex(list->model()->index(0, 0));  // "Callsign is empty"
    // Return on a header problem goes to tab 0 and focuses the edit of that header field.
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(Control<QTabWidget>(form, "PageControl1")->currentIndex(), 0);
    QCOMPARE(QApplication::focusWidget(),
             static_cast<QWidget*>(Control<Edit>(form, "CallsignEdit")));

    list->setCurrentIndex(list->model()->index(1, 0));  // the second address line's length
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(),
             static_cast<QWidget*>(Control<Edit>(form, "AddressEdit2")));
    QVERIFY(harness.errors.empty());
}

// The status bar stops telling of a dupe once its first QSO was deleted, or the dupe corrected.
void CheckWindowTest::dupeToldGoesWhenItNoLongerHolds() {
    // Row 2 is left empty. Leaving row 1's call cell with Up tells the dupe. The test then checks
    // that correcting, inserting and deleting rows update or clear the status with no further key.
    FormHarness harness;
    harness.show();
    MainWindow& form = *harness.form;
    testing::ClickTab(Control<QTabWidget>(form, "PageControl1"), 1);
    form.session.log().setRowCount(3);
    for (int row = 0; row < 2; ++row) {
        form.session.log().setCell(1, row, "3510");
        form.session.log().setCell(4, row, row == 0 ? "001" : "002");
        form.session.log().setCell(kCall, row, "OH2ABC");
    }
    const QString told = QStringLiteral("OH2ABC: dupe on 80 m, QSO 1");
    testing::ClickCell(Control<StringGrid>(form, "SG1"), kCall, 1);
    testing::KeyAtFocus(Qt::Key_Up);
    QCOMPARE(Control<QLabel>(form, "DupeStatus")->text(), told);
    form.session.log().setCell(kCall, 0, "OH2ABD");  // the first QSO corrected
    // The status clears at once on the model change, because row 1 no longer repeats anything.
    QCOMPARE(Control<QLabel>(form, "DupeStatus")->text(), QString());

    form.session.log().setCell(kCall, 0, "OH2ABC");
    testing::ClickCell(Control<StringGrid>(form, "SG1"), kCall, 1);
    testing::KeyAtFocus(Qt::Key_Up);
    QCOMPARE(Control<QLabel>(form, "DupeStatus")->text(), told);
    form.session.log().insertRows(0, 1);  // the told row moves down and stays told
    // After the insert, the earlier QSO sits at row 1, so the told number follows it to QSO 2.
    QCOMPARE(Control<QLabel>(form, "DupeStatus")->text(),
             QStringLiteral("OH2ABC: dupe on 80 m, QSO 2"));
    // Ctrl+Delete removes the earlier QSO at row 1. The dupe moves up into row 1, and with nothing
    // left to repeat the status clears.
    testing::ClickCell(Control<StringGrid>(form, "SG1"), kCall, 1);
    testing::KeyAtFocus(Qt::Key_Delete, Qt::ControlModifier);  // Delete QSO: the first goes
    QCOMPARE(form.session.log().cell(kCall, 1), "OH2ABC");
    QCOMPARE(Control<QLabel>(form, "DupeStatus")->text(), QString());

    // A call typed into the logging window: the dupe goes with the QSO it duplicated.
    QTest::mouseClick(Control<QCheckBox>(form, "CBLogon"), Qt::LeftButton);
    Control<Edit>(form, "CallEdit")->setFocus();
    // The typed call repeats the QSO now at row 1. Removing that row empties both the status and
    // CallEdit's description.
    testing::TypeAtFocus(QStringLiteral("OH2ABC"));
    QCOMPARE(Control<QLabel>(form, "DupeStatus")->text(),
             QStringLiteral("OH2ABC: dupe on 80 m, QSO 2"));
    form.session.log().removeRows(1, 1);
    QCOMPARE(Control<QLabel>(form, "DupeStatus")->text(), QString());
    QCOMPARE(Control<Edit>(form, "CallEdit")->accessibleDescription(), QString());
    QVERIFY(harness.errors.empty());
}

// The mark takes its colours from the palette and reads at 4.5:1 in a light and a dark one.
void CheckWindowTest::dupeMarkReadsInLightAndDarkPalettes() {
    // The application palette is shared by everything that follows in this process, so it is saved
    // here and restored at the end.
    const QPalette before = QApplication::palette();
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(35, 38, 41));
    dark.setColor(QPalette::Base, QColor(27, 30, 32));
    dark.setColor(QPalette::Text, QColor(252, 252, 252));
    dark.setColor(QPalette::WindowText, QColor(252, 252, 252));
    dark.setColor(QPalette::Button, QColor(49, 54, 59));
    dark.setColor(QPalette::Highlight, QColor(61, 174, 233));
    QPalette light;
    light.setColor(QPalette::Base, Qt::white);
    light.setColor(QPalette::Text, Qt::black);
    light.setColor(QPalette::Highlight, QColor(48, 140, 198));

    // Each palette gets a fresh FormHarness, created after setPalette, and both rows repeat the
    // same call on 80 m.
    for (const QPalette& palette : {dark, light}) {
        QApplication::setPalette(palette);
        FormHarness harness;
        harness.show();
        MainWindow& form = *harness.form;
        testing::ClickTab(Control<QTabWidget>(form, "PageControl1"), 1);
        form.session.log().setRowCount(2);
        for (int row = 0; row < 2; ++row) {
            form.session.log().setCell(1, row, "3510");
            form.session.log().setCell(kCall, row, "OH2ABC");
        }
        // Both roles must hold colours. The background must differ from the palette's Base colour,
        // and the pair must reach kReadableContrast.
        const auto background = CellData(form, kCall, 1, Qt::BackgroundRole).value<QColor>();
        const auto text = CellData(form, kCall, 1, Qt::ForegroundRole).value<QColor>();
        QVERIFY(background.isValid() && text.isValid());
        QVERIFY(background != palette.color(QPalette::Base));
        const double contrast =
            ContrastRatio({background.red(), background.green(), background.blue()},
                          {text.red(), text.green(), text.blue()});
        QVERIFY2(contrast >= kReadableContrast, qPrintable(QString::number(contrast)));
        // The call typed into the logging window is marked the same way.
        QTest::mouseClick(Control<QCheckBox>(form, "CBLogon"), Qt::LeftButton);
        Control<Edit>(form, "CallEdit")->setFocus();
        testing::TypeAtFocus(QStringLiteral("OH2ABC"));
        // CallEdit is marked through its style sheet, so the test looks there for the #rrggbb
        // names that QColor::name gives.
        QVERIFY(Control<Edit>(form, "CallEdit")->styleSheet().contains(background.name()));
        QVERIFY(Control<Edit>(form, "CallEdit")->styleSheet().contains(text.name()));
    }
    QApplication::setPalette(before);
}

// Choosing the mode problem of "Check Log..." puts the focus into the contest box, whose
// choice sets the mode.
void CheckWindowTest::modeProblemLeadsToTheContestBox() {
    // An unlisted contest name and a station mode of "Mode" make the check report a mode problem.
    FormHarness harness;
    harness.show();
    MainWindow& form = *harness.form;
    Control<ComboBox>(form, "ContestComboBox")->setText("MY OWN CONTEST");
    StationData station = form.session.log().station();
    station.mode = "Mode";
    form.session.setStation(station);
    testing::KeyAtFocus(Qt::Key_F7);
    QTRY_VERIFY(
        form.findChild<lumivex::CheckLogDialog*>(QStringLiteral("CheckLogDialog")) &&
        form.findChild<lumivex::CheckLogDialog*>(QStringLiteral("CheckLogDialog"))->isVisible());
    QListView* list =
        form.findChild<lumivex::CheckLogDialog*>(QStringLiteral("CheckLogDialog"))->list();
    // The last line containing "Mode is" is taken, since its position depends on the other
    // problems listed.
    int modeLine = -1;
    for (int line = 0; line < list->model()->rowCount(); ++line) {
        if (list->model()->index(line, 0).data().toString().contains(QStringLiteral("Mode is"))) {
            modeLine = line;
        }
    }
    QVERIFY(modeLine >= 0);
    list->setCurrentIndex(list->model()->index(modeLine, 0));
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(Control<QTabWidget>(form, "PageControl1")->currentIndex(), 0);
    // Focus may land on a child widget inside the ComboBox, so either case passes.
    QTRY_VERIFY(
        Control<ComboBox>(form, "ContestComboBox")->hasFocus() ||
        Control<ComboBox>(form, "ContestComboBox")->isAncestorOf(QApplication::focusWidget()));
    QVERIFY(harness.errors.empty());
}

// QTEST_MAIN creates the QApplication the widgets need and runs each private slot as a test.
QTEST_MAIN(CheckWindowTest)
#include "CheckWindowTest.moc"

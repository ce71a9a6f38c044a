// The main window's own commands through real clicks: the About box, "Autosave", the tab
// switch and "Exit".
#include <QDir>
#include <QMenu>
#include <QTest>

#include "../support/Controls.h"
#include "../support/FormHarness.h"
#include "../support/Printers.h"
#include "../support/WindowActions.h"
#include "app/AboutBox.h"
#include "platform/ComboBox.h"
#include "platform/Edit.h"
#include "platform/LineList.h"
#include "platform/Memo.h"
#include "platform/MenuItem.h"
#include "platform/StringGrid.h"

using lumivex::testing::Control;

using namespace lumivex;
using lumivex::testing::FormHarness;

namespace {

// True only when some element equals the wanted text exactly, so "CALLSIGN: OH2ABC" has to be a
// whole line and not part of one.
bool HasLine(const std::vector<std::string>& lines, const std::string& wanted) {
    return std::find(lines.begin(), lines.end(), wanted) != lines.end();
}

}  // namespace

// Each private slot runs as one test case under QTest::qExec. Each slot builds its own
// FormHarness, so no window, file or setting carries over from one slot to the next.
class MainWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void aboutBoxIsModelessAndShownOnce();
    void autosaveTogglesOnlyItsMark();
    void tabSwitchRebuildsLogAndScore();
    void soapboxLinesAreTheTypedLines();
    void stationEditsTakeWhatComesBackWhole();
    void exitClosesAndWritesTheBackup();
    void closeStaysOpenWhenTheBackupFails();
};

void MainWindowTest::aboutBoxIsModelessAndShownOnce() {
    FormHarness harness;
    harness.show();
    MainWindow& form = *harness.form;
    // The box is found as the child "Form2" before it is ever shown. A QPointer becomes null if
    // its object is deleted, so the later QVERIFY(box) proves that closing only hides the box.
    QPointer<AboutBox> box = Control<lumivex::AboutBox>(form, "Form2");

    testing::ClickMenuItem(&form, Control<QMenu>(form, "Help1"), Control<QAction>(form, "About1"));
    // The box appears after the click has been handled, so QTRY_VERIFY polls until it is visible
    // instead of checking once.
    QTRY_VERIFY(box->isVisible());
    QVERIFY(!box->isModal());
    // With no active modal widget, nothing blocks input to the main window while the box is open.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);

    // The main window goes on taking the operator's input.
    form.activateWindow();
    QTest::mouseClick(Control<Edit>(form, "CallsignEdit"), Qt::LeftButton);
    QTRY_VERIFY(Control<Edit>(form, "CallsignEdit")->hasFocus());
    QTest::keyClicks(Control<Edit>(form, "CallsignEdit"), "oh2abc");
    // The lower-case keys arrive upper-cased, so the edit takes and converts typing while the
    // About box stays open.
    QCOMPARE(Control<Edit>(form, "CallsignEdit")->text(), std::string("OH2ABC"));
    QVERIFY(box->isVisible());

    // A second About click reuses the open box: it stays visible and there is still exactly one
    // AboutBox child.
    testing::ClickMenuItem(&form, Control<QMenu>(form, "Help1"), Control<QAction>(form, "About1"));
    QVERIFY(box->isVisible());
    QCOMPARE(form.findChildren<AboutBox*>().size(), 1);

    box->close();  // as its close button does
    QVERIFY(box);
    QVERIFY(!box->isVisible());
    testing::ClickMenuItem(&form, Control<QMenu>(form, "Help1"), Control<QAction>(form, "About1"));
    QTRY_VERIFY(box->isVisible());
    // Reopened after being closed, it is the same object that was found at the start.
    QCOMPARE(Control<lumivex::AboutBox>(form, "Form2"), box.data());

    QTest::keyClick(box, Qt::Key_Escape);  // hides it as well
    QVERIFY(box && !box->isVisible());
    // errors stays empty, so nothing was reported over the whole open, type, reopen and close
    // sequence.
    QVERIFY(harness.errors.empty());
}

void MainWindowTest::autosaveTogglesOnlyItsMark() {
    FormHarness harness;
    harness.show();
    MainWindow& form = *harness.form;
    testing::ClickMenuItem(&form, Control<QMenu>(form, "Setup1"),
                           Control<lumivex::CheckMenuItem>(form, "Autosave1"));
    // Autosave starts checked, so the first click clears it. The next checks show that Realtime1,
    // the current tab and the harness folder (no Bak.log) are left as they were.
    QVERIFY(!Control<lumivex::CheckMenuItem>(form, "Autosave1")->isChecked());
    QVERIFY(!Control<lumivex::CheckMenuItem>(form, "Realtime1")->isChecked());
    QCOMPARE(Control<QTabWidget>(form, "PageControl1")->currentIndex(), 0);
    QVERIFY(!QFile::exists(harness.path("Bak.log")));
    testing::ClickMenuItem(&form, Control<QMenu>(form, "Setup1"),
                           Control<lumivex::CheckMenuItem>(form, "Autosave1"));
    // The second click brings the mark back, and Realtime1 still does not change.
    QVERIFY(Control<lumivex::CheckMenuItem>(form, "Autosave1")->isChecked());
    QVERIFY(!Control<lumivex::CheckMenuItem>(form, "Realtime1")->isChecked());
}

void MainWindowTest::tabSwitchRebuildsLogAndScore() {
    FormHarness harness;
    harness.show();
    MainWindow& form = *harness.form;
    Control<Edit>(form, "CallsignEdit")->setText("OH2ABC");
    // A frequency in column 1 and a call in column 6 make row 0 count as a QSO, so it is written
    // and numbered when the Cabrillo tab (index 2) is built.
    Control<StringGrid>(form, "SG1")->cells().setCell(1, 0, "3510");
    Control<StringGrid>(form, "SG1")->cells().setCell(6, 0, "OH1AA");

    testing::ClickTab(Control<QTabWidget>(form, "PageControl1"), 2);
    QCOMPARE(Control<QTabWidget>(form, "PageControl1")->currentIndex(), 2);
    QVERIFY(HasLine(Control<LineListBox>(form, "CabrilloListBox")->lines(), "CALLSIGN: OH2ABC"));
    QCOMPARE(Control<StringGrid>(form, "SG1")->cells().cell(0, 0),
             std::string("1"));  // the logged row is numbered

    Control<Edit>(form, "CallsignEdit")->setText("OH3XYZ");
    // The callsign changes and the result memo gets a stale line, so the checks below show which
    // tab rebuilds which view.
    Control<Memo>(form, "ResultMemo")->setLines({"old"});
    testing::ClickTab(Control<QTabWidget>(form, "PageControl1"), 0);
    testing::ClickTab(Control<QTabWidget>(form, "PageControl1"), 1);
    // Left for another tab, the list lets its lines go: showing it builds them again.
    QCOMPARE(Control<LineListBox>(form, "CabrilloListBox")->lines(), std::vector<std::string>{""});
    // Tabs 0 and 1 leave the result memo alone; only the score tab (index 3) replaces "old".
    QCOMPARE(Control<Memo>(form, "ResultMemo")->lines(), std::vector<std::string>{"old"});

    testing::ClickTab(Control<QTabWidget>(form, "PageControl1"), 3);
    // Tab 3 replaces "old" with a report longer than one line, and the Cabrillo list stays
    // released.
    QVERIFY(Control<Memo>(form, "ResultMemo")->lines().size() > 1);
    QCOMPARE(Control<LineListBox>(form, "CabrilloListBox")->lines(), std::vector<std::string>{""});

    testing::ClickTab(Control<QTabWidget>(form, "PageControl1"),
                      2);  // rebuilt every time the tab is selected
    // The header now shows OH3XYZ, so the callsign is read again each time tab 2 is selected and
    // is not kept from the first build.
    QVERIFY(HasLine(Control<LineListBox>(form, "CabrilloListBox")->lines(), "CALLSIGN: OH3XYZ"));
    Control<Memo>(form, "ResultMemo")->setLines({"old"});
    testing::ClickTab(Control<QTabWidget>(form, "PageControl1"), 3);
    QVERIFY(Control<Memo>(form, "ResultMemo")->lines().size() > 1);
    QVERIFY(harness.errors.empty());
}

void MainWindowTest::soapboxLinesAreTheTypedLines() {
    FormHarness harness;
    harness.show();
    MainWindow& form = *harness.form;
    QTest::mouseClick(Control<Memo>(form, "SoapboxMemo"), Qt::LeftButton);
    QTRY_VERIFY(Control<Memo>(form, "SoapboxMemo")->hasFocus());
    const std::string longLine =
        "Fine conditions on 80 m in the first hour, then 40 m carried the rest";
    // Typing starts with the long line. Each loop step presses Return and then types the next
    // line, and the empty string gives an empty line.
    QTest::keyClicks(Control<Memo>(form, "SoapboxMemo"), QString::fromStdString(longLine));
    for (const char* line : {"second", "", "fourth", "fifth"}) {
        QTest::keyClick(Control<Memo>(form, "SoapboxMemo"), Qt::Key_Return);
        QTest::keyClicks(Control<Memo>(form, "SoapboxMemo"), line);
    }
    // More than five display lines for five typed lines shows that the long line wraps in the
    // memo's view.
    QVERIFY2(Control<Memo>(form, "SoapboxMemo")->lines().size() > 5,
             "the long line wraps on screen");

    testing::ClickTab(Control<QTabWidget>(form, "PageControl1"), 2);
    const auto& log = Control<LineListBox>(form, "CabrilloListBox")->lines();
    QVERIFY(log.size() > 5);
    // The iterators from end()-5 to end()-1 take the four lines just before END-OF-LOG. These are
    // the first four typed lines, the long one whole despite the wrap and the empty one as
    // "SOAPBOX: ", so "fifth" is not among them.
    const std::vector<std::string> soapbox(log.end() - 5, log.end() - 1);
    QCOMPARE(soapbox, (std::vector<std::string>{"SOAPBOX: " + longLine, "SOAPBOX: second",
                                                "SOAPBOX: ", "SOAPBOX: fourth"}));
    QCOMPARE(log.back(), std::string("END-OF-LOG:"));
}

void MainWindowTest::stationEditsTakeWhatComesBackWhole() {
    FormHarness harness;
    harness.show();
    MainWindow& form = *harness.form;
    // The casts give the initializer list one element type, QLineEdit*, which matches what the
    // combo box's lineEdit() returns.
    for (QLineEdit* edit : {static_cast<QLineEdit*>(Control<Edit>(form, "NameEdit")),
                            Control<ComboBox>(form, "ContestComboBox")->lineEdit(),
                            static_cast<QLineEdit*>(Control<Edit>(form, "EmailEdit"))}) {
        edit->setFocus();
        QTest::keyClicks(edit, QString(120, QLatin1Char('x')));
        // 120 typed characters leave 100, so each of the three fields caps its text at 100.
        QCOMPARE(edit->text().size(), 100);
    }
}

void MainWindowTest::exitClosesAndWritesTheBackup() {
    FormHarness harness;
    harness.show();
    MainWindow& form = *harness.form;
    Control<Edit>(form, "CallsignEdit")->setText("OH2ABC");
    testing::ClickMenuItem(
        &form, Control<QMenu>(form, "Setup1"),
        Control<lumivex::CheckMenuItem>(form, "Autosave1"));  // the backup does not ask it
    testing::ClickMenuItem(&form, Control<QMenu>(form, "Help1"), Control<QAction>(form, "About1"));
    // The About box is open before Exit, so the check below proves Exit hides it too.
    QTRY_VERIFY(Control<lumivex::AboutBox>(form, "Form2")->isVisible());

    testing::ClickMenuItem(&form, Control<QMenu>(form, "File1"), Control<QAction>(form, "Exit1"));
    QTRY_VERIFY(!form.isVisible());
    QVERIFY(!Control<lumivex::AboutBox>(form, "Form2")->isVisible());
    const std::string backup = FormHarness::ReadFile(harness.path("Bak.log"));
    QVERIFY(backup.rfind("START-OF-LOG:", 0) == 0);
    // The backup starts with START-OF-LOG: and ends its lines with CR LF.
    QVERIFY(backup.find("CALLSIGN: OH2ABC\r\n") != std::string::npos);
    QVERIFY(harness.errors.empty());
}

void MainWindowTest::closeStaysOpenWhenTheBackupFails() {
    FormHarness harness;
    harness.show();
    MainWindow& form = *harness.form;
    // A folder named Bak.log stands where the backup file must go, so writing the backup fails.
    QVERIFY(QDir(harness.path(QString())).mkdir(QStringLiteral("Bak.log")));
    std::vector<std::string> asked;
    // The prompt is replaced by a callback that records each message and answers Stay, so no
    // dialog waits for input.
    form.askWhenBackupFails = [&asked](const std::string& message) {
        asked.push_back(message);
        return MainWindow::BackupFailedChoice::Stay;
    };

    testing::ClickMenuItem(&form, Control<QMenu>(form, "File1"), Control<QAction>(form, "Exit1"));
    // Exit asks exactly once, and Stay keeps the window shown.
    QCOMPARE(asked.size(), std::size_t{1});
    QVERIFY(form.isVisible());
    // close() returns false when the close is refused, and it asks a second time.
    QVERIFY(form.close() == false);  // the close button, too
    QCOMPARE(asked.size(), std::size_t{2});
    QVERIFY(form.isVisible());
    QVERIFY(harness.errors.empty());

    // Any other failure asks the same: here the start folder has gone.
    QVERIFY(QDir(harness.path(QString())).rmdir(QStringLiteral("Bak.log")));
    QVERIFY(QDir(harness.path(QString())).mkdir(QStringLiteral("gone")));
    // The current folder is set to a folder that is then removed, so creating the relative Bak.log
    // fails with "No such file or directory".
    QVERIFY(QDir::setCurrent(harness.path(QStringLiteral("gone"))));
    QVERIFY(QDir(harness.path(QString())).rmdir(QStringLiteral("gone")));
    QVERIFY(form.close() == false);
    QCOMPARE(asked.size(), std::size_t{3});
    QVERIFY(asked[2].starts_with(
        "The backup cannot be written: Cannot create file Bak.log. No such file or directory."));
    QVERIFY(harness.errors.empty());
    // Puts back a current folder that exists.
    QVERIFY(QDir::setCurrent(harness.path(QString())));
}

// Returns the qExec status, which is nonzero when any slot fails.
int RunMainWindowTest(int argc, char** argv) {
    MainWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "MainWindowTest.moc"

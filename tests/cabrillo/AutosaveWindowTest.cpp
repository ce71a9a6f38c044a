// The backup written in the background of the operator's work, in the real window: typed
// changes reach "Bak.log" soon, built as the close builds it, while the window stays as it was;
// nothing is written without a change or with "Autosave" unchecked; a failure shows in the
// status bar, never in a box.
#include <QDir>
#include <QLabel>
#include <QTest>
#include <cstdio>

#include "../support/Controls.h"
#include "../support/FormHarness.h"
#include "../support/WindowActions.h"
#include "cabrillo/Autosaver.h"
#include "platform/Edit.h"
#include "platform/LineList.h"
#include "platform/Memo.h"
#include "platform/MenuItem.h"
#include "platform/StringGrid.h"

using lumivex::testing::Control;

using lumivex::testing::FormHarness;
using namespace std::chrono_literals;

namespace {

// Short enough for a test; the window's own delays are seconds.
const lumivex::AutosaveDelays kTestDelays{.quiet = 50ms, .latest = 200ms, .spacing = 150ms};
// Long past every delay: a write that was to come has come by then.
constexpr int kPastTheDelaysMs = 1000;
constexpr int kWriteTimeoutMs = 5000;

const QString kBackup = QStringLiteral("Bak.log");

std::string Backup() {
    return FormHarness::ReadFile(kBackup);
}

bool Holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// A backup of the program's own kind, but with bare line feeds: a rewrite shows.
const std::string kOldBackup =
    "START-OF-LOG: 3.0\nCONTEST: NRAU CW\nCALLSIGN: OH2OLD\nQSO:  3510 CW 2017-09-23 1805 OH2OLD"
    "       599   001   UU OH1OLD        599   012   KE\nEND-OF-LOG:\n";

void StartWithShortDelays(FormHarness& harness) {
    Control<lumivex::Autosaver>(*harness.form, "BackupAutosaver")->setDelays(kTestDelays);
    harness.show();
}

// A QSO typed into the grid: the frequency, then the worked callsign.
void TypeQso(lumivex::MainWindow& form, const QString& frequency, const QString& call, int row) {
    lumivex::testing::ClickTab(Control<QTabWidget>(form, "PageControl1"), 1);
    lumivex::testing::ClickCell(Control<lumivex::StringGrid>(form, "SG1"), 1, row);
    lumivex::testing::TypeAtFocus(frequency);
    lumivex::testing::KeyAtFocus(Qt::Key_Return);
    lumivex::testing::ClickCell(Control<lumivex::StringGrid>(form, "SG1"), 6, row);
    lumivex::testing::TypeAtFocus(call);
    lumivex::testing::KeyAtFocus(Qt::Key_Return);
}

}  // namespace

class AutosaveWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void typedQsoIsWrittenAsTheCloseWritesItAndTheWindowStays();
    void stationFieldIsAChange_data();
    void stationFieldIsAChange();
    void nothingIsWrittenWithoutAChange();
    void uncheckedWritesNothingUntilCheckedAgainOrClosed();
    void failureShowsInTheStatusBarAndTheNextChangeRetries();
    void closeWaitsForARunningWrite();
    void writeDuringTypingHoldsTheLogAsItWasWhenItBegan();
    void windowDestroyedWhileAWriteRunsWaitsForIt();
};

void AutosaveWindowTest::typedQsoIsWrittenAsTheCloseWritesItAndTheWindowStays() {
    FormHarness harness;
    StartWithShortDelays(harness);
    lumivex::MainWindow& form = *harness.form;
    Control<lumivex::StringGrid>(form, "SG1")
        ->cells()
        .setCell(0, 0, "");  // display only: no change of the log
    TypeQso(form, QStringLiteral("3510"), QStringLiteral("oh1aa"), 0);

    QTRY_VERIFY_WITH_TIMEOUT(Holds(Backup(), " OH1AA "), kWriteTimeoutMs);
    const std::string autosaved = Backup();
    QVERIFY(autosaved.starts_with("START-OF-LOG: 3.0\r\n"));
    QVERIFY(autosaved.ends_with("END-OF-LOG:\r\n"));
    // The tab the operator may be reading and the "#" column stay as they were.
    QCOMPARE(Control<lumivex::LineListBox>(form, "CabrilloListBox")->lines(),
             std::vector<std::string>{""});
    QCOMPARE(Control<lumivex::StringGrid>(form, "SG1")->cells().cell(0, 0), std::string());
    QVERIFY(Control<QLabel>(form, "AutosaveStatus")->text().isEmpty());

    QVERIFY(form.close());
    QCOMPARE(Backup(), autosaved);
    // The close numbers nothing in a window that goes away.
    QCOMPARE(Control<lumivex::StringGrid>(form, "SG1")->cells().cell(0, 0), std::string());
    QVERIFY(harness.errors.empty());
}

void AutosaveWindowTest::stationFieldIsAChange_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<std::string>("line");
    QTest::newRow("callsign") << "CallsignEdit" << std::string("CALLSIGN: K1X");
    QTest::newRow("operators") << "OperatorsEdit" << std::string("OPERATORS: K1X");
    QTest::newRow("name") << "NameEdit" << std::string("NAME: k1x");
    QTest::newRow("address 3") << "AddressEdit3" << std::string("ADDRESS: k1x");
    QTest::newRow("e-mail") << "EmailEdit" << std::string("EMAIL: k1x");
    QTest::newRow("soapbox") << "SoapboxMemo" << std::string("SOAPBOX: k1x");
}

void AutosaveWindowTest::stationFieldIsAChange() {
    QFETCH(QString, field);
    QFETCH(std::string, line);
    FormHarness harness;
    StartWithShortDelays(harness);
    auto* widget = harness.form->findChild<QWidget*>(field);
    QVERIFY(widget);
    QTest::mouseClick(widget, Qt::LeftButton);
    QTRY_VERIFY(widget->hasFocus());
    lumivex::testing::TypeAtFocus(QStringLiteral("k1x"));

    QTRY_VERIFY_WITH_TIMEOUT(Holds(Backup(), line + "\r\n"), kWriteTimeoutMs);
    QVERIFY(harness.errors.empty());
}

void AutosaveWindowTest::nothingIsWrittenWithoutAChange() {
    FormHarness fresh;
    StartWithShortDelays(fresh);
    // Renumbering the "#" column changes nothing the log holds.
    lumivex::testing::ClickTab(Control<QTabWidget>(*fresh.form, "PageControl1"), 2);
    QTest::qWait(kPastTheDelaysMs);
    QVERIFY(!QFile::exists(kBackup));
    fresh.form.reset();

    FormHarness restored(&kOldBackup);  // what the start loads is no change either
    StartWithShortDelays(restored);
    QCOMPARE(Control<lumivex::Edit>(*restored.form, "CallsignEdit")->text(), std::string("OH2OLD"));
    QTest::qWait(kPastTheDelaysMs);
    QCOMPARE(Backup(), kOldBackup);
}

void AutosaveWindowTest::uncheckedWritesNothingUntilCheckedAgainOrClosed() {
    FormHarness harness(&kOldBackup);
    StartWithShortDelays(harness);
    lumivex::MainWindow& form = *harness.form;
    lumivex::testing::ClickMenuItem(&form, Control<QMenu>(form, "Setup1"),
                                    Control<lumivex::CheckMenuItem>(form, "Autosave1"));
    QVERIFY(!Control<lumivex::CheckMenuItem>(form, "Autosave1")->isChecked());

    TypeQso(form, QStringLiteral("7010"), QStringLiteral("oh3cc"), 1);
    QTest::qWait(kPastTheDelaysMs);
    QCOMPARE(Backup(), kOldBackup);

    lumivex::testing::ClickMenuItem(&form, Control<QMenu>(form, "Setup1"),
                                    Control<lumivex::CheckMenuItem>(form, "Autosave1"));
    QVERIFY(Control<lumivex::CheckMenuItem>(form, "Autosave1")->isChecked());
    QTRY_VERIFY_WITH_TIMEOUT(Holds(Backup(), " OH3CC "), kWriteTimeoutMs);
    QVERIFY(Holds(Backup(), " OH1OLD "));

    // Unchecked, the close still writes.
    lumivex::testing::ClickMenuItem(&form, Control<QMenu>(form, "Setup1"),
                                    Control<lumivex::CheckMenuItem>(form, "Autosave1"));
    form.activateWindow();  // the closed menu may leave no window active
    QVERIFY(QTest::qWaitForWindowActive(&form));
    lumivex::testing::ClickTab(Control<QTabWidget>(form, "PageControl1"), 0);
    QTest::mouseClick(Control<lumivex::Edit>(form, "OperatorsEdit"), Qt::LeftButton);
    QTRY_VERIFY(Control<lumivex::Edit>(form, "OperatorsEdit")->hasFocus());
    lumivex::testing::TypeAtFocus(QStringLiteral("k1x"));
    QTest::qWait(kPastTheDelaysMs);
    QVERIFY(!Holds(Backup(), "OPERATORS: K1X\r\n"));
    QVERIFY(form.close());
    QVERIFY(Holds(Backup(), "OPERATORS: K1X\r\n"));
    QVERIFY(harness.errors.empty());
}

void AutosaveWindowTest::failureShowsInTheStatusBarAndTheNextChangeRetries() {
    FormHarness harness;
    QVERIFY(QDir().mkdir(kBackup));
    StartWithShortDelays(harness);
    lumivex::MainWindow& form = *harness.form;
    TypeQso(form, QStringLiteral("3510"), QStringLiteral("oh1aa"), 0);

    QTRY_COMPARE_WITH_TIMEOUT(
        Control<QLabel>(form, "AutosaveStatus")->text(),
        QStringLiteral("Autosave failed: Cannot create file Bak.log. Is a directory"),
        kWriteTimeoutMs);
    QVERIFY(harness.errors.empty());  // no box in the middle of typing
    QVERIFY(form.isVisible());
    QVERIFY(Control<lumivex::Autosaver>(form, "BackupAutosaver")->hasUnsavedChanges());

    QVERIFY(QDir().rmdir(kBackup));
    QTest::qWait(kPastTheDelaysMs);
    QVERIFY2(!QFile::exists(kBackup), "the failure alone asks for no new write");
    TypeQso(form, QStringLiteral("3520"), QStringLiteral("oh2bb"), 0);
    QTRY_VERIFY_WITH_TIMEOUT(Holds(Backup(), " OH2BB "), kWriteTimeoutMs);
    QTRY_VERIFY(Control<QLabel>(form, "AutosaveStatus")->text().isEmpty());
    QVERIFY(!Control<lumivex::Autosaver>(form, "BackupAutosaver")->hasUnsavedChanges());
    QVERIFY(harness.errors.empty());
}

void AutosaveWindowTest::closeWaitsForARunningWrite() {
    FormHarness harness;
    StartWithShortDelays(harness);
    lumivex::MainWindow& form = *harness.form;
    Control<lumivex::StringGrid>(form, "SG1")
        ->cells()
        .setCell(0, 0, "");  // display only: no change of the log
    TypeQso(form, QStringLiteral("3510"), QStringLiteral("oh1aa"), 0);
    Control<lumivex::Autosaver>(form, "BackupAutosaver")->waitForWrite();
    if (!Control<lumivex::Autosaver>(form, "BackupAutosaver")->isWriting()) {
        QVERIFY(Control<lumivex::Autosaver>(form, "BackupAutosaver")->startWrite());
    }
    QVERIFY(form.close());
    QVERIFY(!Control<lumivex::Autosaver>(form, "BackupAutosaver")->isWriting());
    QVERIFY(Holds(Backup(), " OH1AA "));
    // Only the backup is left: no temporary file of either write.
    QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden), QStringList{kBackup});
    QVERIFY(harness.errors.empty());
}

void AutosaveWindowTest::writeDuringTypingHoldsTheLogAsItWasWhenItBegan() {
    FormHarness harness;
    // Writes only when asked for here.
    Control<lumivex::Autosaver>(*harness.form, "BackupAutosaver")
        ->setDelays({.quiet = 1h, .latest = 1h, .spacing = 1h});
    harness.show();
    lumivex::MainWindow& form = *harness.form;
    auto& autosaver = *Control<lumivex::Autosaver>(form, "BackupAutosaver");
    const auto written = [](const std::vector<std::string>& lines) {
        std::string bytes;
        for (const std::string& line : lines) {
            bytes += line + "\r\n";
        }
        return bytes;
    };
    TypeQso(form, QStringLiteral("3510"), QStringLiteral("oh1aa"), 0);
    const std::vector<std::string> begun = form.session.cabrilloLines();
    QVERIFY(autosaver.startWrite());
    TypeQso(form, QStringLiteral("7010"), QStringLiteral("oh3cc"), 1);
    autosaver.waitForWrite();
    QCOMPARE(Backup(), written(begun));

    QVERIFY(form.close());
    QCOMPARE(Backup(), written(form.session.cabrilloLines()));
    QVERIFY(Holds(Backup(), " OH3CC "));
    QVERIFY(harness.errors.empty());
}

void AutosaveWindowTest::windowDestroyedWhileAWriteRunsWaitsForIt() {
    // A log large enough that its write is still running when the window goes.
    std::string backup = "START-OF-LOG: 3.0\r\nCONTEST: NRAU CW\r\nCALLSIGN: OH2OLD\r\n";
    for (int qso = 1; qso <= 20000; ++qso) {
        char line[128];
        std::snprintf(line, sizeof line,
                      "QSO:  3510 CW 2017-09-23 1805 OH2OLD       599   %03d   UU OH1OLD        "
                      "599   %03d   KE\r\n",
                      qso % 1000, qso % 1000);
        backup += line;
    }
    backup += "END-OF-LOG:\r\n";
    FormHarness harness(&backup);
    auto& autosaver = *Control<lumivex::Autosaver>(*harness.form, "BackupAutosaver");
    autosaver.setDelays({.quiet = 1h, .latest = 1h, .spacing = 1h});
    std::string written;
    for (const std::string& line : harness.form->session.cabrilloLines()) {
        written += line + "\r\n";
    }
    QVERIFY(autosaver.startWrite());
    QVERIFY(autosaver.isWriting());
    // The worker writes through the session's backup: it must end before the session goes.
    harness.form.reset();
    QCOMPARE(Backup(), written);
    QVERIFY(harness.errors.empty());
}

QTEST_MAIN(AutosaveWindowTest)
#include "AutosaveWindowTest.moc"

// The logging window in the real window: a call, a space, the received exchange and Enter
// append a QSO row to the grid.
#include <QCheckBox>
#include <QGroupBox>
#include <QToolButton>

#include "../support/Controls.h"
#include "EntryWindow.h"
#include "WindowTests.h"
#include "entry/core/LoggingKeys.h"
#include "platform/MenuItem.h"
#include "platform/StatusBar.h"

namespace lumivex::testing {

namespace {

// EntryWindow with the logging panel already switched on, so each test starts with the call and
// exchange edits visible and reachable.
class LoggingPanel : public EntryWindow {
  public:
    // Clicking CBLogon shows GroupBox1, as checkBoxShowsAndHidesThePanel checks; without it the
    // edits stay hidden and the typed keys reach no edit.
    LoggingPanel() { click(Control<QCheckBox>(form, "CBLogon")); }

    // Call, space, exchange and Enter, as fast as the operator types them.
    void log(const QString& call, const QString& exchange) {
        clickEdit(Control<Edit>(form, "CallEdit"));
        // The space is not added to the call: in the call edit it moves the focus to MsgEdit, so
        // the exchange lands there and Enter then commits from the exchange edit.
        type(call + QLatin1Char(' ') + exchange);
        enter();
    }

    // Types a text into an edit after clicking it.
    void typeInto(Edit* edit, const QString& text) {
        clickEdit(edit);
        // Selecting first makes the typed text replace what the edit holds, e.g. TimeEdit's "0000"
        // becomes "1405" instead of "00001405".
        edit->selectAll();
        type(text);
    }

    // The edits show letters in upper case, so a call typed as "oh2abc" reads back as "OH2ABC".
    QString callText() const { return text(Control<Edit>(form, "CallEdit")); }
    QString msgText() const { return text(Control<Edit>(form, "MsgEdit")); }
};

}  // namespace

// Each test slot builds its own window, so no grid rows, edit texts or focus carry over from one
// slot to the next; each _data slot feeds rows to the slot of the same name.
class LoggingPanelTest : public QObject {
    Q_OBJECT

  private slots:
    void checkBoxShowsAndHidesThePanel();
    void exchange_data();
    void exchange();
    void impossibleTimeIsRefused();
    void rowsFollowThePreviousQso();
    void previousQso_data();
    void previousQso();
    void focusKeys_data();
    void focusKeys();
    void exchangeEchoedInPanel0_data();
    void exchangeEchoedInPanel0();
    void errors_data();
    void errors();
    void overARowOnlyStarted();
    void tabReachesTheTimeByHand();
};

// Hiding and reshowing the panel keeps the half-typed call: "oh2" comes back as "OH2", upper-cased
// and not cleared.
void LoggingPanelTest::checkBoxShowsAndHidesThePanel() {
    EntryWindow window;
    QVERIFY(!Control<QGroupBox>(window.form, "GroupBox1")->isVisible());
    window.click(Control<QCheckBox>(window.form, "CBLogon"));
    QVERIFY(Control<QGroupBox>(window.form, "GroupBox1")->isVisible());
    window.clickEdit(Control<Edit>(window.form, "CallEdit"));
    window.type(QStringLiteral("oh2"));
    window.click(Control<QCheckBox>(window.form, "CBLogon"));
    QVERIFY(!Control<QGroupBox>(window.form, "GroupBox1")->isVisible());
    window.click(Control<QCheckBox>(window.form, "CBLogon"));
    QVERIFY(Control<QGroupBox>(window.form, "GroupBox1")->isVisible());
    QCOMPARE(EntryWindow::text(Control<Edit>(window.form, "CallEdit")), QStringLiteral("OH2"));
}

void LoggingPanelTest::exchange_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("row");  // columns 1 to 9 of row 0; empty: nothing logged

    // Columns 1 to 9 of a first QSO on the 80 m default: frequency 3500, time 0000, sent 599 and
    // number 001, region KE, the call, received 599, then the received number (%1) and the two
    // letters (%2).
    const QString logged = QStringLiteral("3500|0000|599|001|KE|OH2ABC|599|%1|%2");
    QTest::newRow("12KE") << "12KE" << logged.arg("12", "KE");
    QTest::newRow("12 KE") << "12 KE" << logged.arg("12", "KE");
    QTest::newRow("KE12") << "KE12" << logged.arg("12", "KE");
    QTest::newRow("K12E") << "K12E" << logged.arg("12", "KE");
    QTest::newRow("1KE") << "1KE" << logged.arg("1", "KE");
    QTest::newRow("small letters") << "12ke" << logged.arg("12", "KE");
    // The number keeps its leading zeros: "007pm" logs "007" and "PM", not "7".
    QTest::newRow("number kept as typed") << "007pm" << logged.arg("007", "PM");
    QTest::newRow("12K rejected") << "12K" << QString();
    QTest::newRow("12KEX rejected") << "12KEX" << QString();
    QTest::newRow("KEL rejected") << "KEL" << QString();
    QTest::newRow("123 rejected") << "123" << QString();
    // "ä" is dropped, which leaves "12E" with a single letter, so the exchange is refused.
    QTest::newRow("letter outside A to Z dropped") << QString::fromUtf8(
                                                          "12\xc3\xa4"
                                                          "E")
                                                   << QString();
}

// Logged, both edits are emptied and the next call can be typed at once; refused, both keep
// what was typed, the focus stays, and the status bar says why.
void LoggingPanelTest::exchange() {
    QFETCH(QString, typed);
    QFETCH(QString, row);

    LoggingPanel panel;
    panel.log(QStringLiteral("oh2abc"), typed);

    // No error is reported whether the exchange is logged or refused; a refusal is shown only in
    // the status bar.
    QVERIFY(panel.harness.errors.empty());
    if (row.isEmpty()) {
        QCOMPARE(panel.callText(), QStringLiteral("OH2ABC"));
        // Both sides are upper-cased because the edit shows letters in upper case while the data
        // row holds them as typed.
        QCOMPARE(panel.msgText().toUpper(), typed.toUpper());
        QCOMPARE(EntryWindow::focus(), static_cast<QWidget*>(Control<Edit>(panel.form, "MsgEdit")));
        QCOMPARE(Control<PanelStatusBar>(panel.form, "StatusBar1")->notice(),
                 std::string(LoggingNotice::kBadExchange));
        // A refusal writes nothing: row 0 stays blank and the grid keeps its single row.
        QCOMPARE(panel.row(0), kBlankRow);
        QCOMPARE(panel.grid.cells().rowCount(), 1);
    } else {
        QCOMPARE(panel.callText(), QString());
        QCOMPARE(panel.msgText(), QString());
        QCOMPARE(EntryWindow::focus(),
                 static_cast<QWidget*>(Control<Edit>(panel.form, "CallEdit")));
        QCOMPARE(panel.row(0), row);
        // Column 0 counts QSOs, so the first logged one reads "1".
        QCOMPARE(panel.cell(0, 0), QStringLiteral("1"));
    }
}

// A time that is no time of day is refused with the QSO kept as typed; corrected, it is logged.
void LoggingPanelTest::impossibleTimeIsRefused() {
    LoggingPanel panel;
    // 0690 has 90 minutes, so it is no time of day.
    panel.typeInto(Control<Edit>(panel.form, "TimeEdit"), QStringLiteral("0690"));
    panel.log(QStringLiteral("sm6aaa"), QStringLiteral("40ol"));
    QCOMPARE(Control<PanelStatusBar>(panel.form, "StatusBar1")->notice(),
             std::string(LoggingNotice::kBadTimePrefix) + "'0690'");
    QCOMPARE(panel.callText(), QStringLiteral("SM6AAA"));
    QCOMPARE(panel.msgText(), QStringLiteral("40OL"));
    // The refused QSO leaves both edits as typed and the grid untouched, so correcting the time
    // alone is enough.
    QCOMPARE(panel.row(0), kBlankRow);

    panel.typeInto(Control<Edit>(panel.form, "TimeEdit"), QStringLiteral("0700"));
    panel.enter();  // Enter in the time edit logs as in the exchange
    QCOMPARE(panel.row(0), QStringLiteral("3500|0700|599|001|KE|SM6AAA|599|40|OL"));
    QCOMPARE(panel.callText(), QString());
    // A successful log clears the earlier refusal notice.
    QCOMPARE(Control<PanelStatusBar>(panel.form, "StatusBar1")->notice(), std::string());
    QVERIFY(panel.harness.errors.empty());
}

// The edge cases of an evening: carried frequency and numbers, a band switch, the time edit,
// a half-typed grid row overwritten, and the grid's cursor left alone.
void LoggingPanelTest::rowsFollowThePreviousQso() {
    LoggingPanel panel;
    // The first region code in MSGBox1, PM, becomes the sent region of every row logged after it.
    Control<lumivex::ComboBox>(panel.form, "MSGBox1")->setText("PM Pirkanmaa SA Satakunta");
    // Puts the grid cursor on column 3 of row 0; the check near the end shows that logging never
    // moves it.
    panel.clickCell(3, 0);
    panel.log(QStringLiteral("oh1aa"), QStringLiteral("5ke"));
    QCOMPARE(panel.row(0), QStringLiteral("3500|0000|599|001|PM|OH1AA|599|5|KE"));

    // Row 0 is changed directly in the grid: the next QSO carries 3525 and numbers on from 007 to
    // 008.
    panel.grid.cells().setCell(1, 0, "3525");
    panel.grid.cells().setCell(4, 0, "007");
    // Row 1 holds a time and a call but no frequency; the next QSO overwrites it instead of going
    // below it.
    panel.setRow(1, QStringLiteral("|1350|||||OH9XX||"));  // typed in the grid, no frequency
    // The time typed here is used for row 1 and stays in the edit, so rows 2 and 3 also get 1405.
    panel.typeInto(Control<Edit>(panel.form, "TimeEdit"), QStringLiteral("1405"));
    panel.log(QStringLiteral("oh2bb"), QStringLiteral("12 ke"));
    QCOMPARE(panel.row(1), QStringLiteral("3525|1405|599|008|PM|OH2BB|599|12|KE"));

    // BandSB2 selects 40 m; 3525 is outside that band, so row 2 falls to 7000 while the sent
    // numbers keep counting, 009 and 010.
    panel.click(Control<QToolButton>(panel.form, "BandSB2"));
    // "la3" is split into number 3 and letters LA, whatever order they were typed in.
    panel.log(QStringLiteral("oh3cc"), QStringLiteral("la3"));
    panel.log(QStringLiteral("oh4dd"), QStringLiteral("44uu"));
    QCOMPARE(panel.row(2), QStringLiteral("7000|1405|599|009|PM|OH3CC|599|3|LA"));
    QCOMPARE(panel.row(3), QStringLiteral("7000|1405|599|010|PM|OH4DD|599|44|UU"));
    QCOMPARE(panel.cell(0, 3), QStringLiteral("4"));
    QCOMPARE(panel.grid.cells().rowCount(), 4);
    QCOMPARE(panel.cursor(), QPoint(3, 0));
    QVERIFY(panel.harness.errors.empty());
}

// Within a band the previous frequency is carried; outside it the band default is used: 3850 and
// 7025 go to 3500 on 80 m, 6999 is raised to 7000 on 40 m.
void LoggingPanelTest::previousQso_data() {
    QTest::addColumn<bool>("band40");
    QTest::addColumn<QString>("frequency");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("nextFrequency");
    QTest::addColumn<QString>("nextNumber");

    QTest::newRow("80 m: 3850 falls back") << false << "3850"
                                           << "001"
                                           << "3500"
                                           << "002";
    QTest::newRow("80 m: 3800 carried") << false << "3800"
                                        << "001"
                                        << "3800"
                                        << "002";
    QTest::newRow("80 m: 7025 falls back") << false << "7025"
                                           << "001"
                                           << "3500"
                                           << "002";
    QTest::newRow("40 m: 6999 raised") << true << "6999"
                                       << "001"
                                       << "7000"
                                       << "002";
    QTest::newRow("40 m: 7000 carried") << true << "7000"
                                        << "001"
                                        << "7000"
                                        << "002";
    QTest::newRow("40 m: 14025 carried") << true << "14025"
                                         << "001"
                                         << "14025"
                                         << "002";
    // The sent number counts modulo 1000: 999 plus 1 gives "000", and 000 goes on with "001".
    QTest::newRow("999 wraps to 000") << false << "3510"
                                      << "999"
                                      << "3510"
                                      << "000";
    QTest::newRow("000 goes on with 001") << false << "3510"
                                          << "000"
                                          << "3510"
                                          << "001";
    // A short number is read as an integer and padded to three digits: "12" gives "013".
    QTest::newRow("number typed short") << false << "3510"
                                        << "12"
                                        << "3510"
                                        << "013";
}

void LoggingPanelTest::previousQso() {
    QFETCH(bool, band40);
    QFETCH(QString, frequency);
    QFETCH(QString, number);
    QFETCH(QString, nextFrequency);
    QFETCH(QString, nextNumber);

    LoggingPanel panel;
    if (band40) {
        // Only 40 m needs a click; a new window starts on 80 m, as the 3500 default in the other
        // tests shows.
        panel.click(Control<QToolButton>(panel.form, "BandSB2"));
    }
    panel.setRow(0, frequency + "|0000|599|" + number + "|KE|OH1AA|599|5|KE");
    panel.log(QStringLiteral("oh2abc"), QStringLiteral("12ke"));
    QCOMPARE(panel.row(1), nextFrequency + "|0000|599|" + nextNumber + "|KE|OH2ABC|599|12|KE");
}

void LoggingPanelTest::focusKeys_data() {
    QTest::addColumn<QString>("call");  // typed into the call edit first
    QTest::addColumn<QString>("msg");   // then into the exchange edit
    QTest::addColumn<bool>("inMsg");    // the key goes to the exchange edit, else the call edit
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("callAfter");
    QTest::addColumn<QString>("msgAfter");
    QTest::addColumn<bool>("focusInMsg");

    const QString space = QStringLiteral(" ");
    // "\r" and "\x1b" stand for Enter and Escape here; focusKeys sends them as key presses instead
    // of typing them.
    const QString enter = QStringLiteral("\r");
    QTest::newRow("space after the call moves on, not added") << "OH"
                                                              << "" << false << space << "OH"
                                                              << "" << true;
    QTest::newRow("Enter after the call moves on") << "OH2ABC"
                                                   << "12" << false << enter << "OH2ABC"
                                                   << "12" << true;
    QTest::newRow("space in an empty exchange goes back, not added")
        << "OH2ABC"
        << "" << true << space << "OH2ABC"
        << "" << false;
    QTest::newRow("space after one digit goes back, not added") << "OH2ABC"
                                                                << "1" << true << space << "OH2ABC"
                                                                << "1" << false;
    QTest::newRow("space after two characters lands") << "OH2ABC"
                                                      << "12" << true << space << "OH2ABC"
                                                      << "12 " << true;
    // "OH" is too short a call to log, so Enter sends the focus back to the call edit and leaves
    // the exchange untouched.
    QTest::newRow("Enter with a short call goes back, exchange kept")
        << "OH"
        << "12KE" << true << enter << "OH"
        << "12KE" << false;
    // "KE" has no digit and is refused, so the focus stays in the exchange edit.
    QTest::newRow("Enter with a two-character exchange does nothing")
        << "OH2ABC"
        << "KE" << true << enter << "OH2ABC"
        << "KE" << true;
    const QString escape = QStringLiteral("\x1b");
    QTest::newRow("Escape in the exchange empties both") << "OH2ABC"
                                                         << "12K" << true << escape << ""
                                                         << "" << false;
    QTest::newRow("Escape in the call empties both") << "OH2ABC"
                                                     << "12KE" << false << escape << ""
                                                     << "" << false;
}

// Where the focus goes and what the edit keeps; no row is written by any of these keys.
void LoggingPanelTest::focusKeys() {
    QFETCH(QString, call);
    QFETCH(QString, msg);
    QFETCH(bool, inMsg);
    QFETCH(QString, key);
    QFETCH(QString, callAfter);
    QFETCH(QString, msgAfter);
    QFETCH(bool, focusInMsg);

    LoggingPanel panel;
    panel.typeInto(Control<Edit>(panel.form, "CallEdit"), call);
    panel.typeInto(Control<Edit>(panel.form, "MsgEdit"), msg);
    // Clicking puts the focus on the edit that is to receive the key, after both edits were
    // filled.
    panel.clickEdit(inMsg ? Control<Edit>(panel.form, "MsgEdit")
                          : Control<Edit>(panel.form, "CallEdit"));
    // Enter and Escape must arrive as key events, while a space is typed as text like any other
    // character.
    if (key == QLatin1String("\r")) {
        panel.enter();
    } else if (key == QLatin1String("\x1b")) {
        panel.press(Qt::Key_Escape, Qt::NoModifier, key);
    } else {
        panel.type(key);
    }

    QCOMPARE(panel.callText(), callAfter);
    QCOMPARE(panel.msgText(), msgAfter);
    QCOMPARE(EntryWindow::focus(), focusInMsg
                                       ? static_cast<QWidget*>(Control<Edit>(panel.form, "MsgEdit"))
                                       : Control<Edit>(panel.form, "CallEdit"));
    // None of these keys writes a row, not even the Enter that is refused.
    QCOMPARE(panel.row(0), kBlankRow);
}

void LoggingPanelTest::exchangeEchoedInPanel0_data() {
    QTest::addColumn<QString>("typed");
    // After a letter key, panel 0 shows the text typed before that letter: "12KE" shows "12" after
    // K and "12K" after E, while digits leave the panel alone.
    QTest::addColumn<QStringList>("panel");  // status panel 0 after each key

    QTest::newRow("digits first") << "12KE" << QStringList{"-", "-", "12", "12K"};
    QTest::newRow("letters first") << "KE12" << QStringList{"", "K", "K", "K"};
    QTest::newRow("small letters") << "12ke" << QStringList{"-", "-", "12", "12K"};
    QTest::newRow("not after a blank") << "12 KE" << QStringList{"-", "-", "-", "-", "-"};
    // With "1234" already typed, the K finds four characters and nothing is echoed.
    QTest::newRow("not after four characters") << "1234K" << QStringList{"-", "-", "-", "-", "-"};
}

void LoggingPanelTest::exchangeEchoedInPanel0() {
    QFETCH(QString, typed);
    QFETCH(QStringList, panel);

    LoggingPanel window;
    window.typeInto(Control<Edit>(window.form, "CallEdit"), QStringLiteral("OH2ABC"));
    window.clickEdit(Control<Edit>(window.form, "MsgEdit"));
    // Seeding "-" lets a panel the key left alone be told apart from one set to the empty text, as
    // the first K of "KE12" does.
    Control<lumivex::PanelStatusBar>(window.form, "StatusBar1")->setPanelText(0, "-");
    for (qsizetype i = 0; i < typed.size(); ++i) {
        window.type(typed.mid(i, 1));
        QCOMPARE(ToQt(Control<lumivex::PanelStatusBar>(window.form, "StatusBar1")->panelText(0)),
                 panel[i]);
    }
}

void LoggingPanelTest::errors_data() {
    QTest::addColumn<QString>("previous");
    QTest::addColumn<int>("rowsAfter");
    QTest::addColumn<QString>("error");

    // The sent number is read before the grid grows, so its failure leaves the row count at 1.
    QTest::newRow("sent number blank: grid not grown")
        << "3500|1405|599||KE|OH1AA|599|5|KE" << 1 << "'' is not a valid integer value.";
    QTest::newRow("sent number not a number")
        << "3500|1405|599|0x|KE|OH1AA|599|5|KE" << 1 << "'0x' is not a valid integer value.";
    // The frequency is read after the grid has grown, so its failure leaves an empty row 1 behind.
    QTest::newRow("frequency not a number: grid grown by an empty row")
        << "35x0|1405|599|001|KE|OH1AA|599|5|KE" << 2 << "'35x0' is not a valid integer value.";
}

// No row written, both edits keep their texts and the focus stays for a second Enter once
// the grid is corrected.
void LoggingPanelTest::errors() {
    QFETCH(QString, previous);
    QFETCH(int, rowsAfter);
    QFETCH(QString, error);

    LoggingPanel panel;
    panel.setRow(0, previous);
    panel.log(QStringLiteral("oh2abc"), QStringLiteral("12ke"));

    // Exactly one error is reported, and the test goes on to check that the window kept its state.
    QCOMPARE(panel.harness.errors.size(), 1U);
    QCOMPARE(ToQt(panel.harness.errors.front()), error);
    QCOMPARE(panel.grid.cells().rowCount(), rowsAfter);
    QCOMPARE(panel.row(1), kBlankRow);
    QCOMPARE(panel.callText(), QStringLiteral("OH2ABC"));
    QCOMPARE(panel.msgText(), QStringLiteral("12KE"));
    QCOMPARE(EntryWindow::focus(), static_cast<QWidget*>(Control<Edit>(panel.form, "MsgEdit")));

    // With row 0 corrected, a second Enter from the exchange edit, which kept the focus, logs the
    // same QSO.
    panel.setRow(0, QStringLiteral("3510|1405|599|004|KE|OH1AA|599|5|KE"));
    panel.enter();
    // No second error: the retry succeeds.
    QCOMPARE(panel.harness.errors.size(), 1U);
    // The time is 0000, the time edit's default, and the number follows the corrected 004; in the
    // bad frequency case the empty row left by the failure is reused, so two rows remain.
    QCOMPARE(panel.row(1), QStringLiteral("3510|0000|599|005|KE|OH2ABC|599|12|KE"));
    QCOMPARE(panel.grid.cells().rowCount(), 2);
    QCOMPARE(EntryWindow::focus(), static_cast<QWidget*>(Control<Edit>(panel.form, "CallEdit")));
}

// The Enter walk leaves a row with a frequency below the QSO; the logging window's next QSO
// goes into that row instead of failing on its empty sent number.
void LoggingPanelTest::overARowOnlyStarted() {
    LoggingPanel panel;
    panel.click(Control<QCheckBox>(panel.form, "AUCB"));
    panel.setRow(0, QStringLiteral("3525|1400|599|007|KE|OH1AA|599|5|PM"));
    // Enter on the last column walks past row 0 and starts row 1 with only the frequency of the
    // row above.
    panel.clickCell(9, 0);
    panel.enter();
    QCOMPARE(panel.grid.cells().rowCount(), 2);
    QCOMPARE(panel.row(1), QStringLiteral("3525||||||||"));

    // The logged QSO fills that started row, numbered 008 after 007 on its 3525, instead of
    // failing on the row's empty sent number.
    panel.log(QStringLiteral("oh2abc"), QStringLiteral("12ke"));
    QVERIFY(panel.harness.errors.empty());
    QCOMPARE(panel.row(1), QStringLiteral("3525|0000|599|008|KE|OH2ABC|599|12|KE"));
    QCOMPARE(panel.grid.cells().rowCount(), 2);
    // Once the started row is filled, the next QSO goes below it as usual.
    panel.log(QStringLiteral("oh3cc"), QStringLiteral("13ke"));
    QCOMPARE(panel.row(2), QStringLiteral("3525|0000|599|009|KE|OH3CC|599|13|KE"));
}

// By hand, Tab goes from the call to the exchange to the time; Enter there logs the QSO, and
// the time typed stays for the next one. The clock's time is no stop for the Tab key.
void LoggingPanelTest::tabReachesTheTimeByHand() {
    LoggingPanel panel;
    panel.clickEdit(Control<Edit>(panel.form, "CallEdit"));
    panel.type(QStringLiteral("oh2abc"));
    // Tab from the call edit moves to the exchange edit.
    panel.press(Qt::Key_Tab);
    QCOMPARE(EntryWindow::focus(), static_cast<QWidget*>(Control<Edit>(panel.form, "MsgEdit")));
    panel.type(QStringLiteral("12ke"));
    panel.press(Qt::Key_Tab);
    QCOMPARE(EntryWindow::focus(), static_cast<QWidget*>(Control<Edit>(panel.form, "TimeEdit")));
    // Tab selected the time, so the digits replace the time instead of being appended.
    panel.type(QStringLiteral("1405"));  // replaces the time: Tab selected it
    // Enter in the time edit logs the QSO, with focus back in the call edit.
    panel.enter();
    QCOMPARE(panel.row(0), QStringLiteral("3500|1405|599|001|KE|OH2ABC|599|12|KE"));
    QCOMPARE(EntryWindow::focus(), static_cast<QWidget*>(Control<Edit>(panel.form, "CallEdit")));

    panel.log(QStringLiteral("oh3cc"), QStringLiteral("13ke"));
    QCOMPARE(panel.row(1), QStringLiteral("3500|1405|599|002|KE|OH3CC|599|13|KE"));
    QCOMPARE(EntryWindow::text(Control<Edit>(panel.form, "TimeEdit")), QStringLiteral("1405"));

    // After logging, the focus is in the call edit, so two Tabs reach the time edit again.
    panel.press(Qt::Key_Tab);
    panel.press(Qt::Key_Tab);
    QCOMPARE(EntryWindow::focus(), static_cast<QWidget*>(Control<Edit>(panel.form, "TimeEdit")));
    // The third Tab passes from the time edit to the Label13 tool button.
    panel.press(Qt::Key_Tab);
    QCOMPARE(EntryWindow::focus(),
             static_cast<QWidget*>(Control<QToolButton>(panel.form, "Label13")));
    // Space on the focused button toggles Realtime1 on.
    panel.press(Qt::Key_Space);  // real time
    QVERIFY(Control<lumivex::CheckMenuItem>(panel.form, "Realtime1")->isChecked());
    panel.clickEdit(Control<Edit>(panel.form, "MsgEdit"));
    // With real time on, Tab from the exchange edit skips the time edit and lands on Label13.
    panel.press(Qt::Key_Tab);
    QCOMPARE(EntryWindow::focus(),
             static_cast<QWidget*>(Control<QToolButton>(panel.form, "Label13")));
    QVERIFY(panel.harness.errors.empty());
}

// The test object is handed to its caller through the unique_ptr.
std::unique_ptr<QObject> MakeLoggingPanelTest() {
    return std::make_unique<LoggingPanelTest>();
}

}  // namespace lumivex::testing

#include "LoggingPanelTest.moc"

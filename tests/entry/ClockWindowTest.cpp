// The real-time clock in the real window: the tick with a set time, in UTC or in local time,
// the two switches of the mode, and the time that grid auto-fill takes from it.
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QTimeZone>
#include <QTimer>
#include <QToolButton>
#include <ctime>

#include "../support/Controls.h"
#include "EntryWindow.h"
#include "WindowTests.h"
#include "platform/MaskEdit.h"
#include "platform/MenuItem.h"
#include "platform/StatusBar.h"

namespace lumivex::testing {

namespace {

// Opens the Setup menu with the mouse and clicks one of its items.
void ClickSetupItem(EntryWindow& window, QAction* item) {
    auto* setup = window.form.findChild<QMenu*>(QStringLiteral("Setup1"));
    QMenuBar* bar = window.form.menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(setup->menuAction()).center());
    QTRY_VERIFY(setup->isVisible());
    QTest::mouseClick(setup, Qt::LeftButton, {}, setup->actionGeometry(item).center());
    QTRY_VERIFY(!setup->isVisible());
}

void ClickRealtimeItem(EntryWindow& window) {
    ClickSetupItem(window, Control<lumivex::CheckMenuItem>(window.form, "Realtime1"));
}

void ClickModeLabel(EntryWindow& window) {
    if (!Control<QGroupBox>(window.form, "GroupBox1")->isVisible()) {
        window.click(Control<QCheckBox>(window.form, "CBLogon"));
    }
    QTest::mouseClick(Control<QToolButton>(window.form, "Label13"), Qt::LeftButton, {},
                      Control<QToolButton>(window.form, "Label13")->rect().center());
}

// The clock's time in UTC, on a day that differs from the date picker's.
void SetClock(MainWindow& form, QTime time) {
    form.clock = [time] { return QDateTime(QDate(2024, 2, 29), time, QTimeZone::utc()); };
}

// The process's local time zone, as the TZ variable sets it, for as long as the object lives.
class LocalTimeZone {
  public:
    explicit LocalTimeZone(const char* zone)
        : wasSet_(qEnvironmentVariableIsSet("TZ")), saved_(qgetenv("TZ")) {
        qputenv("TZ", zone);
        tzset();
    }
    ~LocalTimeZone() {
        if (wasSet_) {
            qputenv("TZ", saved_);
        } else {
            qunsetenv("TZ");
        }
        tzset();
    }
    LocalTimeZone(const LocalTimeZone&) = delete;
    LocalTimeZone& operator=(const LocalTimeZone&) = delete;

  private:
    bool wasSet_;
    QByteArray saved_;
};

QString Panel(const MainWindow& form, int panel) {
    return ToQt(Control<lumivex::PanelStatusBar>(form, "StatusBar1")->panelText(panel));
}

}  // namespace

class ClockWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void tickInRealtimeMode_data();
    void tickInRealtimeMode();
    void utcOrLocalTime_data();
    void utcOrLocalTime();
    void tickInManualModeChangesNothing();
    void timerFiresEverySecond();
    void switchingOffKeepsTheLastTime();
    void modeSwitches_data();
    void modeSwitches();
    void gridTimeFromTheClock();
    void clockDateIsAnUndoStep();
};

void ClockWindowTest::tickInRealtimeMode_data() {
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QDate>("picked");  // null: the picker is left at its start date
    QTest::addColumn<QString>("longTime");
    QTest::addColumn<QString>("clockTime");
    QTest::addColumn<QString>("date");

    QTest::newRow("afternoon") << QTime(14, 7, 9) << QDate(2018, 3, 4) << "14:07:09"
                               << "1407"
                               << "2018-03-04";
    QTest::newRow("morning keeps the leading zero")
        << QTime(9, 5, 30) << QDate(2025, 12, 31) << "09:05:30"
        << "0905"
        << "2025-12-31";
    QTest::newRow("midnight") << QTime(0, 0, 0) << QDate(2017, 1, 1) << "00:00:00"
                              << "0000"
                              << "2017-01-01";
    // The picker starts at today's date in UTC (should the test run over midnight, it fails).
    QTest::newRow("picker never touched")
        << QTime(23, 59, 59) << QDate() << "23:59:59"
        << "2359" << QDateTime::currentDateTimeUtc().date().toString(QStringLiteral("yyyy-MM-dd"));
}

void ClockWindowTest::tickInRealtimeMode() {
    QFETCH(QTime, time);
    QFETCH(QDate, picked);
    QFETCH(QString, longTime);
    QFETCH(QString, clockTime);
    QFETCH(QString, date);

    EntryWindow window;
    MainWindow& form = window.form;
    SetClock(form, time);
    if (picked.isValid()) {
        Control<QDateEdit>(form, "DateTimePicker")->setDate(picked);
    }
    Control<lumivex::DateMaskEdit>(form, "DateEdit")
        ->setText("2019-01-02");  // what the operator typed is replaced
    ClickRealtimeItem(window);
    QVERIFY(Control<lumivex::CheckMenuItem>(form, "Realtime1")->isChecked());

    Control<LogEntryTab>(form, "TabSheet2")->clockTick();

    QCOMPARE(Panel(form, 1), longTime);
    QCOMPARE(Panel(form, 2), clockTime);
    QCOMPARE(ToQt(Control<LogEntryTab>(form, "TabSheet2")->clockTime()), clockTime);
    QCOMPARE(EntryWindow::text(Control<Edit>(form, "TimeEdit")), clockTime);
    QCOMPARE(ToQt(Control<lumivex::DateMaskEdit>(form, "DateEdit")->text()), date);
}

void ClockWindowTest::utcOrLocalTime_data() {
    QTest::addColumn<QByteArray>("zone");  // as TZ spells it: the name, then hours west of UTC
    QTest::addColumn<QString>("localTime");
    QTest::addColumn<QString>("localClockTime");

    // At 05:45:15 UTC on 2024-02-29.
    QTest::newRow("UTC+14, the next day") << QByteArray("<+14>-14") << "19:45:15"
                                          << "1945";
    QTest::newRow("UTC-09:30, the day before") << QByteArray("<-0930>9:30") << "20:15:15"
                                               << "2015";
}

// "UTC", checked at start, puts the UTC time into the status bar, the clock time and the time
// edit, far as the computer's time zone may be from UTC; unchecked, the local time. The date
// picker starts at today's date in UTC, not the local one.
void ClockWindowTest::utcOrLocalTime() {
    QFETCH(QByteArray, zone);
    QFETCH(QString, localTime);
    QFETCH(QString, localClockTime);

    const LocalTimeZone localZone(zone.constData());
    const QDate startedOn = QDateTime::currentDateTimeUtc().date();
    EntryWindow window;
    MainWindow& form = window.form;
    const QDate picked = Control<QDateEdit>(form, "DateTimePicker")->date();
    QVERIFY2(picked == startedOn || picked == QDateTime::currentDateTimeUtc().date(),
             qPrintable(picked.toString(Qt::ISODate)));
    QVERIFY(Control<lumivex::CheckMenuItem>(form, "UTC1")->isChecked());
    SetClock(form, QTime(5, 45, 15));
    window.click(Control<QCheckBox>(form, "CBLogon"));
    ClickRealtimeItem(window);

    Control<LogEntryTab>(form, "TabSheet2")->clockTick();
    QCOMPARE(Panel(form, 1), QStringLiteral("05:45:15"));
    QCOMPARE(Panel(form, 2), QStringLiteral("0545"));
    QCOMPARE(ToQt(Control<LogEntryTab>(form, "TabSheet2")->clockTime()), QStringLiteral("0545"));
    QCOMPARE(EntryWindow::text(Control<Edit>(form, "TimeEdit")), QStringLiteral("0545"));

    ClickSetupItem(window, Control<lumivex::CheckMenuItem>(form, "UTC1"));
    QVERIFY(!Control<lumivex::CheckMenuItem>(form, "UTC1")->isChecked());
    QVERIFY(Control<lumivex::CheckMenuItem>(form, "Realtime1")->isChecked());
    Control<LogEntryTab>(form, "TabSheet2")->clockTick();
    QCOMPARE(Panel(form, 1), localTime);
    QCOMPARE(Panel(form, 2), localClockTime);
    QCOMPARE(ToQt(Control<LogEntryTab>(form, "TabSheet2")->clockTime()), localClockTime);
    QCOMPARE(EntryWindow::text(Control<Edit>(form, "TimeEdit")), localClockTime);

    // The logging window logs the time the clock shows.
    window.clickEdit(Control<Edit>(form, "CallEdit"));
    window.type(QStringLiteral("oh2abc 12ke"));
    window.enter();
    QCOMPARE(window.cell(2, 0), localClockTime);

    ClickSetupItem(window, Control<lumivex::CheckMenuItem>(form, "UTC1"));
    QVERIFY(Control<lumivex::CheckMenuItem>(form, "UTC1")->isChecked());
    Control<LogEntryTab>(form, "TabSheet2")->clockTick();
    QCOMPARE(ToQt(Control<LogEntryTab>(form, "TabSheet2")->clockTime()), QStringLiteral("0545"));
    QVERIFY(window.harness.errors.empty());
}

void ClockWindowTest::tickInManualModeChangesNothing() {
    EntryWindow window;
    MainWindow& form = window.form;
    SetClock(form, QTime(14, 7, 9));
    window.click(Control<QCheckBox>(form, "CBLogon"));
    window.clickEdit(Control<Edit>(form, "TimeEdit"));
    Control<Edit>(form, "TimeEdit")->selectAll();
    window.type(QStringLiteral("1234"));
    Control<lumivex::DateMaskEdit>(form, "DateEdit")->setText("2019-01-02");

    Control<LogEntryTab>(form, "TabSheet2")->clockTick();

    QCOMPARE(EntryWindow::text(Control<Edit>(form, "TimeEdit")), QStringLiteral("1234"));
    QCOMPARE(ToQt(Control<lumivex::DateMaskEdit>(form, "DateEdit")->text()),
             QStringLiteral("2019-01-02"));
    QCOMPARE(ToQt(Control<LogEntryTab>(form, "TabSheet2")->clockTime()), QString());
    QCOMPARE(Panel(form, 1), QString());
    QCOMPARE(Panel(form, 2), QString());
}

// The one-second timer runs from the start and reaches the tick by itself.
void ClockWindowTest::timerFiresEverySecond() {
    EntryWindow window;
    MainWindow& form = window.form;
    QVERIFY(Control<QTimer>(form, "Timer1")->isActive());
    QCOMPARE(Control<QTimer>(form, "Timer1")->interval(), 1000);
    SetClock(form, QTime(21, 30, 0));
    ClickRealtimeItem(window);
    QTRY_COMPARE_WITH_TIMEOUT(EntryWindow::text(Control<Edit>(form, "TimeEdit")),
                              QStringLiteral("2130"), 3000);
    QCOMPARE(Panel(form, 2), QStringLiteral("2130"));
}

void ClockWindowTest::switchingOffKeepsTheLastTime() {
    EntryWindow window;
    MainWindow& form = window.form;
    SetClock(form, QTime(14, 7, 9));
    ClickModeLabel(window);
    Control<LogEntryTab>(form, "TabSheet2")->clockTick();
    ClickModeLabel(window);
    QVERIFY(!Control<lumivex::CheckMenuItem>(form, "Realtime1")->isChecked());

    SetClock(form, QTime(15, 0, 0));
    Control<LogEntryTab>(form, "TabSheet2")->clockTick();
    QCOMPARE(ToQt(Control<LogEntryTab>(form, "TabSheet2")->clockTime()), QStringLiteral("1407"));
    QCOMPARE(EntryWindow::text(Control<Edit>(form, "TimeEdit")), QStringLiteral("1407"));
    QCOMPARE(Panel(form, 1), QStringLiteral("14:07:09"));

    // The logging window goes on with the last clock time.
    window.clickEdit(Control<Edit>(form, "CallEdit"));
    window.type(QStringLiteral("oh2abc 12ke"));
    window.enter();
    QCOMPARE(window.cell(2, 0), QStringLiteral("1407"));
}

void ClockWindowTest::modeSwitches_data() {
    QTest::addColumn<QString>("clicks");  // m: the menu item, l: the label
    QTest::addColumn<QStringList>("states");

    const QString manual = QStringLiteral("Manual Time");
    const QString real = QStringLiteral("Real Time");
    QTest::newRow("label twice") << "ll" << QStringList{"on " + real, "off " + manual};
    QTest::newRow("menu twice") << "mm" << QStringList{"on " + manual, "off " + manual};
    QTest::newRow("menu, then the label agrees, then switches off")
        << "mll" << QStringList{"on " + manual, "on " + real, "off " + manual};
    QTest::newRow("label, then the menu leaves the caption")
        << "lml" << QStringList{"on " + real, "off " + real, "off " + manual};
}

// The label's caption decides on its click; the menu never touches the caption.
void ClockWindowTest::modeSwitches() {
    QFETCH(QString, clicks);
    QFETCH(QStringList, states);

    EntryWindow window;
    MainWindow& form = window.form;
    QCOMPARE(Control<QToolButton>(form, "Label13")->text(), QStringLiteral("Manual Time"));
    QVERIFY(!Control<lumivex::CheckMenuItem>(form, "Realtime1")->isChecked());
    for (qsizetype i = 0; i < clicks.size(); ++i) {
        if (clicks[i] == QLatin1Char('m')) {
            ClickRealtimeItem(window);
        } else {
            ClickModeLabel(window);
        }
        const QString state = (Control<lumivex::CheckMenuItem>(form, "Realtime1")->isChecked()
                                   ? QStringLiteral("on ")
                                   : QStringLiteral("off ")) +
                              Control<QToolButton>(form, "Label13")->text();
        QCOMPARE(state, states[i]);
    }
}

void ClockWindowTest::gridTimeFromTheClock() {
    EntryWindow window;
    MainWindow& form = window.form;
    window.click(Control<QCheckBox>(form, "AUCB"));
    window.setRow(0, QStringLiteral("3500|1405|599|001|KE|OH1AA|599|005|KE"));
    window.setRow(1, QStringLiteral("3500|1410||||||"));
    SetClock(form, QTime(14, 12, 1));
    ClickRealtimeItem(window);

    // Before the first tick the clock time is still empty, and even a typed time gives way.
    window.clickCell(2, 1);
    window.enter();
    QCOMPARE(window.cell(2, 1), QString());

    Control<LogEntryTab>(form, "TabSheet2")->clockTick();
    window.clickCell(2, 1);
    window.enter();
    QCOMPARE(window.cell(2, 1), QStringLiteral("1412"));
    QCOMPARE(window.cursor(), QPoint(3, 1));

    // Manual again: a blank time is copied from the row above, not taken from the clock.
    ClickRealtimeItem(window);
    window.grid.cells().setCell(2, 1, "");
    window.clickCell(2, 1);
    window.enter();
    QCOMPARE(window.cell(2, 1), QStringLiteral("1405"));
}

// The date that real time puts into the log is an undo step of its own, told in the status bar;
// undone, it stays undone while real time goes on, until the picker's date changes.
void ClockWindowTest::clockDateIsAnUndoStep() {
    EntryWindow window;
    MainWindow& form = window.form;
    window.setRow(0, QStringLiteral("3500|1405|599|001|KE|OH1AA|599|005|KE"));
    Control<lumivex::DateMaskEdit>(form, "DateEdit")->setText("2026-12-13");
    Control<QDateEdit>(form, "DateTimePicker")->setDate(QDate(2026, 12, 17));
    SetClock(form, QTime(14, 7, 9));
    window.clickCell(6, 0);
    window.press(Qt::Key_S, Qt::AltModifier, QStringLiteral("s"));  // Setup > Realtime
    auto* setup = form.findChild<QMenu*>(QStringLiteral("Setup1"));
    QTRY_VERIFY(setup->isVisible());
    QTest::keyClick(setup, Qt::Key_R);
    QTRY_VERIFY(!setup->isVisible());
    QVERIFY(Control<lumivex::CheckMenuItem>(form, "Realtime1")->isChecked());

    Control<LogEntryTab>(form, "TabSheet2")->clockTick();
    QCOMPARE(Control<lumivex::DateMaskEdit>(form, "DateEdit")->text(), std::string("2026-12-17"));
    QCOMPARE(form.session.log().station().date, std::string("2026-12-17"));
    QCOMPARE(Control<lumivex::PanelStatusBar>(form, "StatusBar1")->notice(),
             std::string("The clock (Setup > Realtime) changed the log's date from 2026-12-13 to "
                         "2026-12-17; Ctrl+Z takes it back."));
    Control<LogEntryTab>(form, "TabSheet2")->clockTick();  // the next tick is no further step
    window.clickCell(6, 0);
    window.press(Qt::Key_Z, Qt::ControlModifier, QStringLiteral("\x1a"));
    QCOMPARE(Control<lumivex::DateMaskEdit>(form, "DateEdit")->text(), std::string("2026-12-13"));
    QCOMPARE(form.session.log().station().date, std::string("2026-12-13"));
    QCOMPARE(window.row(0), QStringLiteral("3500|1405|599|001|KE|OH1AA|599|005|KE"));
    Control<LogEntryTab>(form, "TabSheet2")->clockTick();
    QCOMPARE(Control<lumivex::DateMaskEdit>(form, "DateEdit")->text(), std::string("2026-12-13"));

    Control<QDateEdit>(form, "DateTimePicker")->setDate(QDate(2026, 12, 18));
    Control<LogEntryTab>(form, "TabSheet2")->clockTick();
    QCOMPARE(Control<lumivex::DateMaskEdit>(form, "DateEdit")->text(), std::string("2026-12-18"));
    QVERIFY(window.harness.errors.empty());
}

std::unique_ptr<QObject> MakeClockWindowTest() {
    return std::make_unique<ClockWindowTest>();
}

}  // namespace lumivex::testing

#include "ClockWindowTest.moc"

// The "Score" tab in the real window: selecting it computes the report from the grid, the own
// region and the multiplier table of the contest in the box.
#include <QCheckBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "../entry/EntryWindow.h"
#include "../support/Controls.h"
#include "../support/FormHarness.h"
#include "../support/WindowActions.h"
#include "platform/ComboBox.h"
#include "platform/Memo.h"
#include "platform/StringGrid.h"

using lumivex::testing::Control;

using lumivex::testing::FormHarness;

namespace {

// Builds Cabrillo 3.0 text with CRLF line ends: a fixed header for OH2ABC with the given contest,
// then the QSO lines, then END-OF-LOG.
std::string Log(const std::string& contest, const std::vector<std::string>& qsoLines) {
    std::string text = "START-OF-LOG: 3.0\r\nCONTEST: " + contest +
                       "\r\nCALLSIGN: OH2ABC\r\nCATEGORY-OPERATOR: SINGLE-OP\r\n"
                       "CATEGORY-POWER: LOW\r\n";
    for (const auto& line : qsoLines) {
        text += line + "\r\n";
    }
    return text + "END-OF-LOG:\r\n";
}

// Clicks the middle of the tab's rectangle on the tab bar, so the selection arrives as a mouse
// event, as a user's would.
void ClickTab(QTabWidget* tabs, int index) {
    QTabBar* bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

// The report as the "Score" tab shows it when selected.
struct ScoreShown {
    // Tab 3 is the Score tab. The memo lines are read right after the click that computes them.
    explicit ScoreShown(lumivex::testing::EntryWindow& window) {
        lumivex::testing::ClickTab(Control<QTabWidget>(window.form, "PageControl1"), 3);
        lines = Control<lumivex::Memo>(window.form, "ResultMemo")->lines();
    }
    std::vector<std::string> lines;
};

}  // namespace

// QTEST_MAIN runs each private slot as one test. Each slot builds its own window, so no grid or
// table carries over between them.
class ScoreTabTest : public QObject {
    Q_OBJECT
  private slots:
    void finnishLogScoresOnSelectingTheTab();
    void nrauLogScoresTwoPointsPerQso();
    void badFrequencyKeepsTheReportAndTheTab();
    void typedLogScoresAsTheSameLogLoaded();
    void contestBoxChoosesTheTable();
};

// The contest name holds no 'NRAU', so the Finnish table applies. XX is in no table. AL is the own
// region shown in the box, so AL is listed on 80 m but not counted.
void ScoreTabTest::finnishLogScoresOnSelectingTheTab() {
    const std::string backup = Log(
        "CCF-JOULU-SPRINT CW",
        {"QSO:  3510 CW 2017-09-23 1805 OH2ABC       599   001   AL OH1AA        599   012   KE",
         "QSO:  3520 CW 2017-09-23 1806 OH2ABC       599   002   AL OH1BB        599   013   KE",
         "QSO:  3530 CW 2017-09-23 1807 OH2ABC       599   003   AL OH1CC        599   014   AL",
         "QSO:  7010 CW 2017-09-23 1808 OH2ABC       599   004   AL OH1DD        599   015   VA",
         "QSO:  7020 CW 2017-09-23 1809 OH2ABC       599   005   AL OH1EE        599   016   XX"});
    FormHarness harness(&backup);
    harness.show();
    QCOMPARE(Control<lumivex::ComboBox>(*harness.form, "MSGBox1")->text(),
             std::string("AL Ahvenanmaa"));

    // Selecting the tab is the only action; it computes the report from the loaded grid.
    ClickTab(Control<QTabWidget>(*harness.form, "PageControl1"), 3);
    QCOMPARE(Control<QTabWidget>(*harness.form, "PageControl1")->currentIndex(), 3);
    const std::vector<std::string> expected = {"Band  QSO   Mults  Points",
                                               "====  ====  =====  ======",
                                               " 40m     2      1      4",
                                               " 80m     3      1      6",
                                               " All     5      2     10",
                                               "",
                                               "Total: 20",
                                               "",
                                               "",
                                               "Mults 40m:",
                                               "VA ",
                                               "",
                                               "Mults 80m:",
                                               "AL KE ",
                                               ""};
    QCOMPARE(Control<lumivex::Memo>(*harness.form, "ResultMemo")->lines(), expected);
    // No error message may have been collected during load or scoring.
    QVERIFY(harness.errors.empty());
    // Equal advances for 'i' and 'W' mean a fixed-pitch font, which the padded report columns
    // depend on.
    const QFontMetrics metrics(
        Control<lumivex::Memo>(*harness.form, "ResultMemo")->font());  // columns line up
    QCOMPARE(metrics.horizontalAdvance(QLatin1Char('i')),
             metrics.horizontalAdvance(QLatin1Char('W')));

    // Each selection computes afresh from the grid as it is then.
    Control<lumivex::StringGrid>(*harness.form, "SG1")->cells().setCell(9, 4, "UU");
    ClickTab(Control<QTabWidget>(*harness.form, "PageControl1"), 0);
    ClickTab(Control<QTabWidget>(*harness.form, "PageControl1"), 3);
    QCOMPARE(Control<lumivex::Memo>(*harness.form, "ResultMemo")->line(2),
             std::string(" 40m     2      2      4"));
    QCOMPARE(Control<lumivex::Memo>(*harness.form, "ResultMemo")->line(10), std::string("UU VA "));
}

void ScoreTabTest::nrauLogScoresTwoPointsPerQso() {
    const std::string backup = Log(
        "NRAU CW",
        {"QSO:  3510 CW 2017-09-23 1805 OH2ABC       599   001   UU SM5AA        599   012   HM",
         "QSO:  7010 CW 2017-09-23 1808 OH2ABC       599   002   UU LA1BB        599   013   LM"});
    FormHarness harness(&backup);
    harness.show();
    ClickTab(Control<QTabWidget>(*harness.form, "PageControl1"), 3);
    QCOMPARE(Control<lumivex::Memo>(*harness.form, "ResultMemo")->line(4),
             std::string(" All     2      2      4"));
    QCOMPARE(Control<lumivex::Memo>(*harness.form, "ResultMemo")->line(6), std::string("Total: 8"));
    QCOMPARE(Control<lumivex::Memo>(*harness.form, "ResultMemo")->line(10), std::string("LM "));
    QCOMPARE(Control<lumivex::Memo>(*harness.form, "ResultMemo")->line(13), std::string("HM "));
}

// The grid is filled directly, with calls but no received codes. The second frequency has a
// trailing blank and cannot be read as an integer.
void ScoreTabTest::badFrequencyKeepsTheReportAndTheTab() {
    FormHarness harness;
    harness.show();
    lumivex::GridStore& grid = Control<lumivex::StringGrid>(*harness.form, "SG1")->cells();
    grid.setRowCount(2);
    grid.setCell(1, 0, "3510");
    grid.setCell(1, 1, "3520 ");
    grid.setCell(6, 0, "OH1AA");  // QSOs that the Cabrillo log writes
    grid.setCell(6, 1, "OH1BB");

    ClickTab(Control<QTabWidget>(*harness.form, "PageControl1"), 3);
    // The error text gains a final period. The Score tab stays selected, and the memo holds a
    // single empty line instead of a partial report.
    QCOMPARE(harness.errors, std::vector<std::string>{"'3520 ' is not a valid integer value."});
    QCOMPARE(Control<QTabWidget>(*harness.form, "PageControl1")->currentIndex(), 3);
    QCOMPARE(Control<lumivex::Memo>(*harness.form, "ResultMemo")->lines(),
             std::vector<std::string>{""});

    // Corrected, and selected again: a whole report; points, but no multiplier received.
    grid.setCell(1, 1, "3520");
    ClickTab(Control<QTabWidget>(*harness.form, "PageControl1"), 1);
    ClickTab(Control<QTabWidget>(*harness.form, "PageControl1"), 3);
    QCOMPARE(Control<lumivex::Memo>(*harness.form, "ResultMemo")->line(3),
             std::string(" 80m     2      0      4"));
    QCOMPARE(Control<lumivex::Memo>(*harness.form, "ResultMemo")->line(6), std::string("Total: 0"));
}

// A log typed in this run, without any load, scores at once; written out and opened again it
// scores the same.
void ScoreTabTest::typedLogScoresAsTheSameLogLoaded() {
    // The window is driven only through click, clickCell, enter and type.
    lumivex::testing::EntryWindow window;
    window.click(Control<QCheckBox>(window.form, "AUCB"));
    window.click(Control<QCheckBox>(window.form, "FLCB"));
    window.clickCell(1, 0);
    window.enter();  // 3500
    // Each row gives a time, a call, a received number and a received region, typed in small
    // letters. The second row leaves its time empty.
    const QString qsos[][4] = {
        {QStringLiteral("1805"), QStringLiteral("oh1aa"), QStringLiteral("12"),
         QStringLiteral("al")},
        {QString(), QStringLiteral("oh1bb"), QStringLiteral("13"), QStringLiteral("uu")},
        {QStringLiteral("1810"), QStringLiteral("oh1cc"), QStringLiteral("14"),
         QStringLiteral("al")}};
    for (const auto& qso : qsos) {
        // The address comparison singles out the first row, which needs no extra Enter to reach
        // its time column.
        if (&qso != &qsos[0]) {
            window.enter();  // the next row, its time column
        }
        window.type(qso[0]);
        window.enter();  // report, number, own region: on to the call
        window.type(qso[1]);
        window.enter();
        window.enter();  // received report
        window.type(qso[2]);
        window.enter();
        window.type(qso[3]);
    }
    QVERIFY(window.harness.errors.empty());
    // The stored row shows the typed letters in capitals, the frequency from row 0 carried down,
    // reports of 599, running sent numbers, the received number padded to three digits and KE as
    // the own region.
    QCOMPARE(window.row(2), QStringLiteral("3500|1810|599|003|KE|OH1CC|599|014|AL"));

    // All three QSOs are at 3500, so they count on 80 m. AL and UU count once each because the own
    // region is KE: 3 QSOs, 6 points, 2 multipliers, total 12.
    ScoreShown typed(window);
    QCOMPARE(typed.lines.at(4), std::string(" All     3      2      6"));
    QCOMPARE(typed.lines.at(6), std::string("Total: 12"));

    lumivex::testing::ClickTab(Control<QTabWidget>(window.form, "PageControl1"),
                               2);  // builds the log
    // Both file dialogs are replaced by callbacks that return the same path from
    // window.harness.path, so the log is written and then read back from one file.
    const std::string saved = window.harness.path(QStringLiteral("typed.log")).toStdString();
    window.form.askSaveFileName = [saved](const std::string&) { return saved; };
    lumivex::testing::ClickMenuItem(&window.form, Control<QMenu>(window.form, "File1"),
                                    Control<QAction>(window.form, "Save1"));
    window.form.askOpenFileName = [saved] { return saved; };
    lumivex::testing::ClickMenuItem(&window.form, Control<QMenu>(window.form, "File1"),
                                    Control<QAction>(window.form, "Open1"));
    QVERIFY(window.harness.errors.empty());
    // After reopening, the grid holds 4 rows for the 3 QSOs typed.
    QCOMPARE(Control<lumivex::StringGrid>(window.form, "SG1")->cells().rowCount(), 4);
    // The reopened log must give exactly the report lines of the typed one.
    QCOMPARE(ScoreShown(window).lines, typed.lines);
}

// Picking or typing a contest loads its table at once: "HM" counts in NRAU only.
void ScoreTabTest::contestBoxChoosesTheTable() {
    FormHarness harness;
    harness.show();
    lumivex::MainWindow& form = *harness.form;
    Control<lumivex::StringGrid>(form, "SG1")->cells().setCell(1, 0, "3510");
    Control<lumivex::StringGrid>(form, "SG1")->cells().setCell(6, 0, "SM5AA");
    Control<lumivex::StringGrid>(form, "SG1")->cells().setCell(9, 0, "HM");
    const auto mults80 = [&] {
        ClickTab(Control<QTabWidget>(form, "PageControl1"), 3);
        const std::string line = Control<lumivex::Memo>(form, "ResultMemo")->line(3);
        ClickTab(Control<QTabWidget>(form, "PageControl1"), 0);
        return line;
    };
    // Before any pick, the 18-code Finnish table is loaded.
    QCOMPARE(form.session.multipliers().MultCount, 18);
    QCOMPARE(mults80(), std::string(" 80m     1      0      2"));

    lumivex::testing::PickItem(Control<lumivex::ComboBox>(form, "ContestComboBox"),
                               9);  // "NRAU CW"
    QCOMPARE(form.session.multipliers().MultCount, 134);
    QCOMPARE(mults80(), std::string(" 80m     1      1      2"));

    Control<lumivex::ComboBox>(form, "ContestComboBox")->setFocus();
    // selectAll makes the typed 'OH-QSO' replace the whole name. That name lacks 'NRAU', so the
    // Finnish table comes back.
    Control<lumivex::ComboBox>(form, "ContestComboBox")->lineEdit()->selectAll();
    lumivex::testing::TypeAtFocus(QStringLiteral("OH-QSO"));
    QCOMPARE(form.session.multipliers().MultCount, 18);
    QCOMPARE(mults80(), std::string(" 80m     1      0      2"));

    Control<lumivex::ComboBox>(form, "ContestComboBox")->setFocus();
    // end(false) moves the cursor to the end without selecting, so the typed text is appended to
    // 'OH-QSO'.
    Control<lumivex::ComboBox>(form, "ContestComboBox")->lineEdit()->end(false);
    lumivex::testing::TypeAtFocus(QStringLiteral(" NRAU"));  // "NRAU" inside a typed name
    QCOMPARE(Control<lumivex::ComboBox>(form, "ContestComboBox")->text(),
             std::string("OH-QSO NRAU"));
    QCOMPARE(mults80(), std::string(" 80m     1      1      2"));
    QVERIFY(harness.errors.empty());
}

QTEST_MAIN(ScoreTabTest)
#include "ScoreTabTest.moc"

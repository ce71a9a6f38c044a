// The Cabrillo log in the real window: the "Cabrillo log" tab, "Open...", "Save As..." and
// the backup on a close request.
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "../support/FormHarness.h"
#include "../support/Printers.h"
#include "cabrillo/core/CabrilloWriter.h"
#include "platform/ComboBox.h"
#include "platform/Edit.h"
#include "platform/LineList.h"
#include "platform/MaskEdit.h"
#include "platform/Memo.h"
#include "platform/StatusBar.h"
#include "platform/StringGrid.h"

using lumivex::testing::FormHarness;

namespace {

std::string CycleLog() {
    QFile file(QStringLiteral(LUMIVEX_TEST_DATA "/cycle.log"));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void ClickTab(QTabWidget* tabs, int index) {
    QTabBar* bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

std::string Cell(const FormHarness& harness, int column, int row) {
    return harness.form->SG1->cells().cell(column, row);
}

}  // namespace

class LogWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void openLoadsStationFieldsAndQsos();
    void openOfAMissingFileChangesNothing();
    void cabrilloTabRebuildsAndRenumbers();
    void saveAsWritesTheListAsItStands();
    void closeWithAFolderNamedBakLogKeepsTheWindowOpen();
    void openedLogWithBlanksIsBuiltAgainUnchanged();
};

void LogWindowTest::openLoadsStationFieldsAndQsos() {
    FormHarness harness;
    harness.show();
    FormHarness::WriteFile(QStringLiteral("nrau.log"), CycleLog());
    const std::string path = harness.path(QStringLiteral("nrau.log")).toStdString();
    harness.form->AskOpenFileName = [path] { return path; };
    harness.form->Open1->trigger();

    auto& form = *harness.form;
    QVERIFY(harness.errors.empty());
    QCOMPARE(form.CallsignEdit->text(), std::string("OH2ABC/P"));
    QCOMPARE(form.ContestComboBox->text(), std::string("NRAU SSB "));
    QCOMPARE(form.ContestComboBox->itemIndex(), 10);
    QCOMPARE(form.CategoryComboBox->itemIndex(), 1);
    QCOMPARE(form.NameEdit->text(), std::string("Matti Meik\xe4l\xe4inen"));
    QCOMPARE(form.AddressEdit3->text(), std::string("Finland"));
    QCOMPARE(form.SoapboxMemo->lines(), (std::vector<std::string>{"Nice contest", "", "73", ""}));
    QCOMPARE(form.MSGBox1->text(), std::string("UU Uusimaa"));
    QCOMPARE(form.StatusBar1->panelText(0), std::string("UU"));
    QCOMPARE(form.ModeLabel->text(), QStringLiteral("PH"));
    QCOMPARE(form.RSTEdit->text(), std::string("599"));  // only two contests preset it
    QCOMPARE(form.DateEdit->text(), std::string("2017-10-01"));
    QCOMPARE(form.SaveFileName, std::string("OH2ABC_P_SSB.log"));
    QCOMPARE(form.Multipliers.MultCount, 134);
    QCOMPARE(form.Multipliers.QsoPoints, 2);

    QCOMPARE(form.SG1->cells().rowCount(), 5);
    const std::vector<std::string> wide = {"14250",          "0807", "59",    "003", "UU",
                                           "OH1ABCDEFGHIJK", "59",   "12345", "KE"};
    for (int column = 1; column <= 9; ++column) {
        QCOMPARE(Cell(harness, column, 2), wide[static_cast<std::size_t>(column - 1)]);
    }
    QCOMPARE(Cell(harness, 9, 3), std::string());
    QCOMPARE(form.CabrilloListBox->lines().size(), std::size_t{21});
}

void LogWindowTest::openOfAMissingFileChangesNothing() {
    FormHarness harness;
    harness.show();
    harness.form->CallsignEdit->setText("OH2ABC");
    harness.form->AskOpenFileName = [] { return std::string("missing/x.log"); };
    harness.form->Open1->trigger();
    QCOMPARE(harness.errors, std::vector<std::string>{"Cannot open file missing/x.log."});
    QCOMPARE(harness.form->CallsignEdit->text(), std::string("OH2ABC"));
    QCOMPARE(harness.form->CabrilloListBox->lines(), std::vector<std::string>{""});
    QCOMPARE(harness.form->SG1->cells().rowCount(), 1);
}

void LogWindowTest::cabrilloTabRebuildsAndRenumbers() {
    FormHarness harness;
    harness.show();
    lumivex::GridStore& grid = harness.form->SG1->cells();
    grid.setRowCount(4);
    for (int row : {0, 1, 3}) {
        grid.setCell(1, row, "3510");
        grid.setCell(6, row, "OH1AA");
    }
    grid.setCell(1, 2, "3520");  // no call: not written
    ClickTab(harness.form->PageControl1, 2);

    const auto& lines = harness.form->CabrilloListBox->lines();
    QCOMPARE(lines.size(), std::size_t{20});
    QCOMPARE(lines[16].substr(0, 11), std::string("QSO:  3510 "));
    QCOMPARE(lines[6 - 1], std::string("OPERATORS:"));
    QCOMPARE(lines.back(), std::string("END-OF-LOG:"));
    QCOMPARE(Cell(harness, 0, 0), std::string("0"));
    QCOMPARE(Cell(harness, 0, 1), std::string("1"));
    QCOMPARE(Cell(harness, 0, 2), std::string("3"));  // the start-up number stays
    QCOMPARE(Cell(harness, 0, 3), std::string("3"));
    // Without a contest picked, the mode field holds "Mode".
    QVERIFY(lines[16].find(" Mode 2017-09-23 ") != std::string::npos);
}

void LogWindowTest::saveAsWritesTheListAsItStands() {
    FormHarness harness;
    harness.show();
    std::string proposed;
    harness.form->AskSaveFileName = [&](const std::string& name) {
        proposed = name;
        return std::string("first.log");
    };
    harness.form->Save1->trigger();
    QCOMPARE(FormHarness::ReadFile(QStringLiteral("first.log")), std::string("\r\n"));
    QCOMPARE(proposed, std::string());

    ClickTab(harness.form->PageControl1, 2);
    harness.form->SG1->cells().setCell(1, 0, "3510");  // an edit after the build
    harness.form->SG1->cells().setCell(6, 0, "OH1AA");
    harness.form->AskSaveFileName = [](const std::string&) { return std::string("second.log"); };
    harness.form->Save1->trigger();
    const std::string saved = FormHarness::ReadFile(QStringLiteral("second.log"));
    QVERIFY(saved.find("QSO:") == std::string::npos);
    QVERIFY(saved.ends_with("SOAPBOX: \r\nEND-OF-LOG:\r\n"));

    harness.form->AskSaveFileName = [](const std::string&) { return std::string("no/such/x.log"); };
    harness.form->Save1->trigger();
    QCOMPARE(harness.errors, std::vector<std::string>{"Cannot create file no/such/x.log."});
}

void LogWindowTest::closeWithAFolderNamedBakLogKeepsTheWindowOpen() {
    FormHarness harness;
    harness.form.reset();
    QVERIFY(QDir().mkdir(QStringLiteral("Bak.log")));
    harness.form = std::make_unique<lumivex::TForm1>();  // starts beside the folder
    harness.show();
    QVERIFY(harness.errors.empty());

    QVERIFY(!harness.form->close());
    QVERIFY(harness.form->isVisible());
    QCOMPARE(harness.errors, std::vector<std::string>{"Cannot create file Bak.log."});

    QVERIFY(QDir().rmdir(QStringLiteral("Bak.log")));
    QVERIFY(harness.form->close());
    QVERIFY(FormHarness::ReadFile(QStringLiteral("Bak.log")).starts_with("START-OF-LOG: 3.0\r\n"));
}

// The faults of the date field, of blanks inside values, of long header values and of the
// soapbox, through the real widgets: a log of such values opens and builds again unchanged.
void LogWindowTest::openedLogWithBlanksIsBuiltAgainUnchanged() {
    lumivex::StationData station;
    station.contest = "KALAKUKKO  SSB ";
    station.callsign = "OH2ABCDEFGHI JK";
    station.category = "SINGLE-OP LOW";
    station.operators = " OH2ABC";
    station.name = std::string(99, 'n') + "N";
    station.address = {"Katu 1 ", "", "  Finland"};
    station.email = "x@example.fi";
    station.soapbox = {std::string(64, 'w') + " and a long line that the memo wraps", "", "",
                       "4th"};
    station.mode = "PH";
    station.date = "2017-  - 3";
    lumivex::GridStore grid(10, 1);
    grid.setRowCount(2);
    const std::vector<std::vector<std::string>> rows = {
        {"14010", "1805", "59 7", "001", "KE", "OH2XYZ", "59", "002", "UU"},
        {" 3510 ", "18 06", "5", "12345678", " K ", "OH2 XYZ/P", "", "3", "U U"}};
    for (int row = 0; row < 2; ++row) {
        for (int column = 1; column <= 9; ++column) {
            grid.setCell(column, row,
                         rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column - 1)]);
        }
    }
    std::vector<std::string> lines;
    lumivex::BuildCabrilloLog(station, grid, lines);
    std::string file;
    for (const auto& line : lines) {
        file += line + "\r\n";
    }

    FormHarness harness;
    harness.show();
    FormHarness::WriteFile(QStringLiteral("blanks.log"), file);
    const std::string path = harness.path(QStringLiteral("blanks.log")).toStdString();
    harness.form->AskOpenFileName = [path] { return path; };
    harness.form->Open1->trigger();
    QVERIFY(harness.errors.empty());
    QCOMPARE(harness.form->DateEdit->text(), station.date);
    QCOMPARE(harness.form->NameEdit->text(), station.name);
    QCOMPARE(harness.form->ContestComboBox->text(), station.contest);

    ClickTab(harness.form->PageControl1, 2);
    const auto& built = harness.form->CabrilloListBox->lines();
    QCOMPARE(built.size(), lines.size());
    for (std::size_t line = 0; line < lines.size(); ++line) {
        QCOMPARE(built[line], lines[line]);
    }
}

QTEST_MAIN(LogWindowTest)
#include "LogWindowTest.moc"

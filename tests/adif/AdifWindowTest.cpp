// File > Export ADIF... in the real window: the name it proposes, what it writes and when it
// asks before replacing a file.
#include <QTest>
#include <chrono>

#include "../support/AdifReader.h"
#include "../support/Controls.h"
#include "../support/FormHarness.h"
#include "../support/Printers.h"
#include "../support/WindowActions.h"
#include "app/core/LogExchange.h"
#include "platform/Edit.h"
#include "platform/StringGrid.h"

using lumivex::testing::Control;

using lumivex::testing::ClickMenuItem;
using lumivex::testing::FormHarness;

class AdifWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void exportWritesTheLogUnderTheProposedName();
    void exportAsksBeforeReplacingAFile();
};

void AdifWindowTest::exportWritesTheLogUnderTheProposedName() {
    FormHarness harness;
    harness.show();
    auto& form = *harness.form;
    // The window's clock is replaced by a fixed UTC instant so that the header's CREATED_TIMESTAMP
    // is known in advance; the same instant is built again below as a chrono time point for
    // AdifOf.
    const QDateTime now(QDate(2026, 12, 17), QTime(11, 12, 13), Qt::UTC);
    form.clock = [now] { return now; };
    Control<lumivex::Edit>(form, "CallsignEdit")->setText("OH2ABC/P");
    // Row 0 gets a frequency, a time and a worked call (columns 1, 2 and 6), enough for the row to
    // be a QSO that the export writes as one record.
    Control<lumivex::StringGrid>(form, "SG1")->cells().setCell(1, 0, "3510");
    Control<lumivex::StringGrid>(form, "SG1")->cells().setCell(2, 0, "1805");
    Control<lumivex::StringGrid>(form, "SG1")->cells().setCell(6, 0, "OH1XYZ");
    std::string proposed;
    // Stands in for the save dialog: it keeps the name the window proposes and answers with
    // export.adi. The proposal is expected to turn the slash of the callsign into an underscore.
    form.askSaveFileName = [&](const std::string& name) {
        proposed = name;
        return std::string("export.adi");
    };
    // Opens the File menu and clicks the entry, so the menu path is exercised and not just the
    // action.
    ClickMenuItem(&form, Control<QMenu>(form, "File1"), Control<QAction>(form, "ExportAdif1"));
    QVERIFY(harness.errors.empty());
    QCOMPARE(proposed, std::string("OH2ABC_P.adi"));

    // The expected text is AdifOf's lines for the same log and instant, each ended by CRLF, so the
    // file must match byte for byte.
    const std::string written = FormHarness::ReadFile(QStringLiteral("export.adi"));
    std::string expected;
    const lumivex::HeldLines lines = lumivex::AdifOf(
        form.session.log(), std::chrono::sys_days(std::chrono::year(2026) / 12 / 17) +
                                std::chrono::hours(11) + std::chrono::minutes(12) +
                                std::chrono::seconds(13));
    for (const std::string_view line : lines.views()) {
        expected.append(line).append("\r\n");
    }
    QCOMPARE(written, expected);
    // Read back to check that the header stamp comes from the injected clock and that the station
    // call keeps its slash in the record.
    const auto adif = lumivex::testing::ReadAdif(written);
    QVERIFY(lumivex::testing::AdifValue(adif.header, "CREATED_TIMESTAMP") == "20261217 111213");
    QCOMPARE(adif.records.size(), std::size_t{1});
    QVERIFY(lumivex::testing::AdifValue(adif.records[0], "STATION_CALLSIGN") == "OH2ABC/P");

    // Cancelled: nothing is written.
    form.askSaveFileName = [](const std::string&) { return std::string(); };
    ClickMenuItem(&form, Control<QMenu>(form, "File1"), Control<QAction>(form, "ExportAdif1"));
    QVERIFY(harness.errors.empty());
}

void AdifWindowTest::exportAsksBeforeReplacingAFile() {
    FormHarness harness;
    harness.show();
    auto& form = *harness.form;
    // An existing file, so that the export must ask before replacing it.
    FormHarness::WriteFile(QStringLiteral("kept.adi"), "earlier\r\n");
    form.askSaveFileName = [](const std::string&) { return std::string("kept.adi"); };
    std::vector<std::string> asked;
    bool replace = false;
    form.askReplaceFile = [&](const std::string& name) {
        asked.push_back(name);
        return replace;
    };
    // Triggers the action directly, without the menu.
    Control<QAction>(form, "ExportAdif1")->trigger();
    // Answering no is asked exactly once with the chosen name and leaves the old content in place.
    QCOMPARE(asked, std::vector<std::string>{"kept.adi"});
    QCOMPARE(FormHarness::ReadFile(QStringLiteral("kept.adi")), std::string("earlier\r\n"));
    replace = true;
    Control<QAction>(form, "ExportAdif1")->trigger();
    // Once replacing is allowed, the file holds an ADIF header end marker.
    QVERIFY(FormHarness::ReadFile(QStringLiteral("kept.adi")).find("<EOH>") != std::string::npos);

    // A path whose directory does not exist must report one error with this exact wording.
    form.askSaveFileName = [](const std::string&) { return std::string("no/such/x.adi"); };
    Control<QAction>(form, "ExportAdif1")->trigger();
    QCOMPARE(harness.errors, std::vector<std::string>{
                                 "Cannot create file no/such/x.adi. No such file or directory."});
}

QTEST_MAIN(AdifWindowTest)
#include "AdifWindowTest.moc"

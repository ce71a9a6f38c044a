// The Cabrillo log in the real window: the "Cabrillo log" tab, "Open...", "Save As..." and
// the backup on a close request.
#include <QAbstractButton>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>

#include "../support/Controls.h"
#include "../support/FormHarness.h"
#include "../support/Printers.h"
#include "../support/WindowActions.h"
#include "app/core/CommandLine.h"
#include "app/core/SentLog.h"
#include "check/CheckLogDialog.h"
#include "platform/ComboBox.h"
#include "platform/Edit.h"
#include "platform/Encoding.h"
#include "platform/ErrorReporter.h"
#include "platform/LineList.h"
#include "platform/MaskEdit.h"
#include "platform/Memo.h"
#include "platform/StatusBar.h"
#include "platform/StringGrid.h"

using lumivex::testing::Control;

using lumivex::testing::ClickMenuItem;
using lumivex::testing::FormHarness;
using lumivex::testing::PickItem;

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
    return Control<lumivex::StringGrid>(*harness.form, "SG1")->cells().cell(column, row);
}

// A log of `count` QSOs on 80 m, worked with calls `prefix` + "A", + "B", ...
std::string LogOfQsos(int count, const std::string& prefix) {
    std::string text = "START-OF-LOG: 3.0\r\nCONTEST: CCF-JOULU-SPRINT CW\r\nCALLSIGN: OH2ABC\r\n";
    for (int i = 0; i < count; ++i) {
        char line[100];
        std::snprintf(line, sizeof line,
                      "QSO:  %d CW 2017-09-23 %04d OH2ABC       599   %03d   AL %s%c%*s599   012   "
                      "KE\r\n",
                      3510 + i, 1800 + i, i + 1, prefix.c_str(), 'A' + i,
                      static_cast<int>(13 - prefix.size() - 1), "");
        text += line;
    }
    return text + "END-OF-LOG:\r\n";
}

int CountOf(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// A file name as the file system spells it.
std::string OnDisk(const QString& name) {
    return QFile::encodeName(name).toStdString();
}

// Answers the next modal message box as soon as it shows, with real keys or clicks.
void AnswerNextBox(std::function<void(QMessageBox*)> answer) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            answer(box);
        }
    });
    timer->start();
}

}  // namespace

class LogWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void openLoadsStationFieldsAndQsos();
    void openOfAMissingFileChangesNothing();
    void openReplacesTheWholeLog();
    void cabrilloTabRebuildsAndRenumbers();
    void saveAsWritesTheLogAsItIsNow();
    void saveAsAsksWhenTheCheckFindsErrors();
    void saveAsAsksBeforeReplacingAFile();
    void replaceQuestionInTheRealBox();
    void fileNamesInTheFileSystemsOwnEncoding();
    void errorBoxShowsTheFileNameWhole();
    void closeWithAFolderNamedBakLogKeepsTheWindowOpen();
    void openedLogWithBlanksIsBuiltAgainUnchanged();
    void twoDateLogIsReadAndWrittenWhole();
    void qsoDateIsSetInTheGrid();
};

void LogWindowTest::openLoadsStationFieldsAndQsos() {
    FormHarness harness;
    harness.show();
    FormHarness::WriteFile(QStringLiteral("nrau.log"), CycleLog());
    const std::string path = harness.path(QStringLiteral("nrau.log")).toStdString();
    harness.form->askOpenFileName = [path] { return path; };
    Control<QAction>(*harness.form, "Open1")->trigger();

    auto& form = *harness.form;
    QVERIFY(harness.errors.empty());
    QCOMPARE(Control<lumivex::Edit>(form, "CallsignEdit")->text(), std::string("OH2ABC/P"));
    QCOMPARE(Control<lumivex::ComboBox>(form, "ContestComboBox")->text(), std::string("NRAU SSB "));
    QCOMPARE(Control<lumivex::ComboBox>(form, "ContestComboBox")->itemIndex(), 10);
    QCOMPARE(Control<lumivex::ComboBox>(form, "CategoryComboBox")->itemIndex(), 1);
    QCOMPARE(Control<lumivex::Edit>(form, "NameEdit")->text(),
             std::string("Matti Meik\xe4l\xe4inen"));
    QCOMPARE(Control<lumivex::Edit>(form, "AddressEdit3")->text(), std::string("Finland"));
    QCOMPARE(Control<lumivex::Memo>(form, "SoapboxMemo")->lines(),
             (std::vector<std::string>{"Nice contest", "", "73", ""}));
    QCOMPARE(Control<lumivex::ComboBox>(form, "MSGBox1")->text(), std::string("UU Uusimaa"));
    QCOMPARE(Control<lumivex::PanelStatusBar>(form, "StatusBar1")->panelText(0), std::string("UU"));
    QCOMPARE(Control<QLabel>(form, "ModeLabel")->text(), QStringLiteral("PH"));
    QCOMPARE(Control<lumivex::Edit>(form, "RSTEdit")->text(),
             std::string("599"));  // only two contests preset it
    QCOMPARE(Control<lumivex::DateMaskEdit>(form, "DateEdit")->text(), std::string("2017-10-01"));
    // Opened on another tab, the list lets the file's lines go (showing the tab, or Save As,
    // builds the log).
    QCOMPARE(Control<lumivex::LineListBox>(form, "CabrilloListBox")->lines(),
             std::vector<std::string>{""});
    QCOMPARE(lumivex::testing::ProposedSaveName(form), std::string("OH2ABC_P_SSB.log"));
    QCOMPARE(form.session.multipliers().MultCount, 134);
    QCOMPARE(form.session.multipliers().QsoPoints, 2);

    QCOMPARE(Control<lumivex::StringGrid>(form, "SG1")->cells().rowCount(), 5);
    const std::vector<std::string> wide = {"14250",          "0807", "59",    "003", "UU",
                                           "OH1ABCDEFGHIJK", "59",   "12345", "KE"};
    for (int column = 1; column <= 9; ++column) {
        QCOMPARE(Cell(harness, column, 2), wide[static_cast<std::size_t>(column - 1)]);
    }
    QCOMPARE(Cell(harness, 9, 3), std::string());
    // Opened on the "Cabrillo log" tab, the list shows the file's lines as they are.
    ClickTab(Control<QTabWidget>(form, "PageControl1"), 2);
    Control<QAction>(*harness.form, "Open1")->trigger();
    std::string shown;
    for (const std::string& line :
         Control<lumivex::LineListBox>(form, "CabrilloListBox")->lines()) {
        shown += line + "\r\n";
    }
    QCOMPARE(shown, CycleLog());
}

void LogWindowTest::openOfAMissingFileChangesNothing() {
    const std::string backup = LogOfQsos(3, "OH1A");
    FormHarness harness(&backup);
    harness.show();
    Control<lumivex::Edit>(*harness.form, "CallsignEdit")->setText("OH2XYZ");
    const auto lines = Control<lumivex::LineListBox>(*harness.form, "CabrilloListBox")->lines();
    harness.form->askOpenFileName = [] { return std::string("missing/x.log"); };
    ClickMenuItem(harness.form.get(), Control<QMenu>(*harness.form, "File1"),
                  Control<QAction>(*harness.form, "Open1"));
    QCOMPARE(harness.errors, std::vector<std::string>{
                                 "Cannot open file missing/x.log. No such file or directory."});
    QCOMPARE(Control<lumivex::Edit>(*harness.form, "CallsignEdit")->text(), std::string("OH2XYZ"));
    QCOMPARE(Control<lumivex::LineListBox>(*harness.form, "CabrilloListBox")->lines(), lines);
    QCOMPARE(Control<lumivex::StringGrid>(*harness.form, "SG1")->cells().rowCount(), 4);
    QCOMPARE(Cell(harness, 6, 2), std::string("OH1AC"));
}

// Opening a short log over a long one leaves nothing of the long one: not in the grid, not in
// the score, not in the next backup.
void LogWindowTest::openReplacesTheWholeLog() {
    const std::string backup = LogOfQsos(15, "OH1A");
    FormHarness harness(&backup);
    harness.show();
    auto& form = *harness.form;
    QCOMPARE(Control<lumivex::StringGrid>(form, "SG1")->cells().rowCount(), 16);
    QCOMPARE(Cell(harness, 6, 14), std::string("OH1AO"));

    FormHarness::WriteFile(QStringLiteral("four.log"), LogOfQsos(4, "OH3B"));
    const std::string path = OnDisk(harness.path(QStringLiteral("four.log")));
    form.askOpenFileName = [path] { return path; };
    ClickMenuItem(&form, Control<QMenu>(form, "File1"), Control<QAction>(form, "Open1"));
    QVERIFY(harness.errors.empty());

    QCOMPARE(Control<lumivex::StringGrid>(form, "SG1")->cells().rowCount(), 5);
    QCOMPARE(Cell(harness, 6, 3), std::string("OH3BD"));
    for (int row = 4; row < 16; ++row) {  // the hidden rows too: nothing to show again later
        for (int column = 0; column <= 9; ++column) {
            QCOMPARE(Cell(harness, column, row), std::string());
        }
    }
    ClickTab(Control<QTabWidget>(form, "PageControl1"), 3);
    QCOMPARE(Control<lumivex::Memo>(form, "ResultMemo")->line(4),
             std::string(" All     4      1      8"));

    QVERIFY(form.close());
    const std::string written = FormHarness::ReadFile(QStringLiteral("Bak.log"));
    QCOMPARE(CountOf(written, "QSO:"), 4);
    QCOMPARE(CountOf(written, " OH1A"), 0);
}

void LogWindowTest::cabrilloTabRebuildsAndRenumbers() {
    FormHarness harness;
    harness.show();
    lumivex::GridStore& grid = Control<lumivex::StringGrid>(*harness.form, "SG1")->cells();
    grid.setRowCount(4);
    for (int row : {0, 1, 3}) {
        grid.setCell(1, row, "3510");
        grid.setCell(6, row, "OH1AA");
    }
    grid.setCell(1, 2, "3520");  // no call: not written
    ClickTab(Control<QTabWidget>(*harness.form, "PageControl1"), 2);

    // The mode of the contest shown at start; the three QSOs on 80 m score 0 without a
    // received region.
    const auto& lines = Control<lumivex::LineListBox>(*harness.form, "CabrilloListBox")->lines();
    const std::vector<std::string> header(lines.begin() + 3, lines.begin() + 10);
    QCOMPARE(header, (std::vector<std::string>{"CATEGORY-OPERATOR: SINGLE-OP", "CATEGORY-MODE: CW",
                                               "CATEGORY-BAND: 80M", "CATEGORY-POWER: HIGH",
                                               "CATEGORY-TRANSMITTER: ONE", "CLAIMED-SCORE: 0",
                                               "OPERATORS: "}));
    QCOMPARE(lines.size(), std::size_t{24});
    QCOMPARE(lines[20].substr(0, 11), std::string("QSO:  3510 "));
    QCOMPARE(lines.back(), std::string("END-OF-LOG:"));
    // Numbered from 1, as at start.
    QCOMPARE(Cell(harness, 0, 0), std::string("1"));
    QCOMPARE(Cell(harness, 0, 1), std::string("2"));
    QCOMPARE(Cell(harness, 0, 2), std::string("3"));  // the start-up number stays
    QCOMPARE(Cell(harness, 0, 3), std::string("4"));
    // The contest shown at start counts as picked: its mode is in every line, with the new
    // log's date, today.
    const std::string today =
        QDateTime::currentDateTimeUtc().date().toString(Qt::ISODate).toStdString();
    QVERIFY(lines[20].find(" CW " + today + " ") != std::string::npos);
}

// Save As builds the log from what the window holds now, as the "Cabrillo log" tab shows it,
// whether or not the tab was shown since the last edit.
void LogWindowTest::saveAsWritesTheLogAsItIsNow() {
    FormHarness harness;
    harness.show();
    auto& form = *harness.form;
    std::string proposed;
    form.askSaveFileName = [&](const std::string& name) {
        proposed = name;
        return std::string("first.log");
    };
    Control<QAction>(form, "Save1")->trigger();
    const std::string first = FormHarness::ReadFile(QStringLiteral("first.log"));
    QVERIFY(first.starts_with("START-OF-LOG: 3.0\r\nCONTEST: CCF-JOULU-SPRINT CW\r\n"));
    QVERIFY(first.ends_with("SOAPBOX: \r\nEND-OF-LOG:\r\n"));
    QCOMPARE(proposed, std::string("_CW.log"));  // the contest shown at start counts as picked

    // Edits that the tab has not shown: a QSO typed, then a received number corrected.
    Control<lumivex::StringGrid>(form, "SG1")->cells().setCell(1, 0, "3510");
    Control<lumivex::StringGrid>(form, "SG1")->cells().setCell(6, 0, "OH1AA");
    Control<lumivex::StringGrid>(form, "SG1")->cells().setCell(8, 0, "16");
    form.askSaveFileName = [](const std::string&) { return std::string("second.log"); };
    Control<QAction>(form, "Save1")->trigger();
    Control<lumivex::StringGrid>(form, "SG1")->cells().setCell(8, 0, "016");
    form.askSaveFileName = [](const std::string&) { return std::string("third.log"); };
    ClickMenuItem(&form, Control<QMenu>(form, "File1"), Control<QAction>(form, "Save1"));
    const std::string second = FormHarness::ReadFile(QStringLiteral("second.log"));
    const std::string third = FormHarness::ReadFile(QStringLiteral("third.log"));
    QVERIFY(second.find(" OH1AA ") != std::string::npos);
    QVERIFY(second.find("    16     \r\n") != std::string::npos);
    QVERIFY(third.find("   016     \r\n") != std::string::npos);
    // What was saved is what the tab shows, and the row is numbered.
    std::string shown;
    for (const std::string& line :
         Control<lumivex::LineListBox>(form, "CabrilloListBox")->lines()) {
        shown += line + "\r\n";
    }
    QCOMPARE(third, shown);
    QCOMPARE(Cell(harness, 0, 0), std::string("1"));

    harness.form->askSaveFileName = [](const std::string&) { return std::string("no/such/x.log"); };
    Control<QAction>(*harness.form, "Save1")->trigger();
    QCOMPARE(harness.errors, std::vector<std::string>{
                                 "Cannot create file no/such/x.log. No such file or directory."});
}

void LogWindowTest::saveAsAsksBeforeReplacingAFile() {
    FormHarness harness;
    harness.show();
    auto& form = *harness.form;
    FormHarness::WriteFile(QStringLiteral("kept.log"), "earlier\r\n");
    std::string chosen = "kept.log";
    form.askSaveFileName = [&chosen](const std::string&) { return chosen; };
    std::vector<std::string> asked;
    bool replace = false;
    form.askReplaceFile = [&](const std::string& name) {
        asked.push_back(name);
        return replace;
    };

    ClickMenuItem(&form, Control<QMenu>(form, "File1"), Control<QAction>(form, "Save1"));
    QCOMPARE(asked, std::vector<std::string>{"kept.log"});
    QCOMPARE(FormHarness::ReadFile(QStringLiteral("kept.log")), std::string("earlier\r\n"));

    replace = true;
    ClickMenuItem(&form, Control<QMenu>(form, "File1"), Control<QAction>(form, "Save1"));
    QCOMPARE(asked.size(), std::size_t{2});
    QVERIFY(FormHarness::ReadFile(QStringLiteral("kept.log")).starts_with("START-OF-LOG: 3.0\r\n"));

    // A new name, and a folder (which no answer could replace), are not asked about.
    chosen = "new.log";
    ClickMenuItem(&form, Control<QMenu>(form, "File1"), Control<QAction>(form, "Save1"));
    QVERIFY(QDir().mkdir(QStringLiteral("folder.log")));
    chosen = "folder.log";
    ClickMenuItem(&form, Control<QMenu>(form, "File1"), Control<QAction>(form, "Save1"));
    QCOMPARE(asked.size(), std::size_t{2});
    QVERIFY(FormHarness::ReadFile(QStringLiteral("new.log")).starts_with("START-OF-LOG: 3.0\r\n"));
    QCOMPARE(harness.errors,
             std::vector<std::string>{"Cannot create file folder.log. Is a directory."});
}

// The question as the operator meets it: the box, its words, and No by the Escape key.
void LogWindowTest::replaceQuestionInTheRealBox() {
    FormHarness harness;
    harness.show();
    auto& form = *harness.form;
    FormHarness::WriteFile(QStringLiteral("kept.log"), "earlier\r\n");
    const std::string path = OnDisk(harness.path(QStringLiteral("kept.log")));
    form.askSaveFileName = [path](const std::string&) { return path; };
    form.askReplaceFile = nullptr;

    QString question;
    AnswerNextBox([&question](QMessageBox* box) {
        question = box->text();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    ClickMenuItem(&form, Control<QMenu>(form, "File1"), Control<QAction>(form, "Save1"));
    QCOMPARE(question, QStringLiteral("kept.log already exists.\nDo you want to replace it?"));
    QCOMPARE(FormHarness::ReadFile(QStringLiteral("kept.log")), std::string("earlier\r\n"));

    AnswerNextBox(
        [](QMessageBox* box) { QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton); });
    ClickMenuItem(&form, Control<QMenu>(form, "File1"), Control<QAction>(form, "Save1"));
    QVERIFY(FormHarness::ReadFile(QStringLiteral("kept.log")).starts_with("START-OF-LOG: 3.0\r\n"));
    QVERIFY(harness.errors.empty());
}

// Errors found by the log check stop a save until the operator says to save anyway; "Show
// problems" opens their list and saves nothing. Warnings alone do not ask.
void LogWindowTest::saveAsAsksWhenTheCheckFindsErrors() {
    FormHarness harness;
    harness.show();
    auto& form = *harness.form;
    form.askSaveFileName = [](const std::string&) { return std::string("checked.log"); };
    std::vector<std::string> asked;
    bool saveAnyway = false;
    form.askSaveWithErrors = [&](const std::string& question) {
        asked.push_back(question);
        return saveAnyway;
    };

    // At start the callsign is empty (the mode is the contest's shown): one error.
    ClickMenuItem(&form, Control<QMenu>(form, "File1"), Control<QAction>(form, "Save1"));
    QCOMPARE(asked, std::vector<std::string>{
                        "The log check finds 1 error that the contest's checker may reject. "
                        "Save anyway, or show the problems?"});
    QVERIFY(!QFile::exists(QStringLiteral("checked.log")));
    auto* list = form.findChild<lumivex::CheckLogDialog*>();
    QVERIFY(list && list->isVisible());
    list->hide();

    saveAnyway = true;
    ClickMenuItem(&form, Control<QMenu>(form, "File1"), Control<QAction>(form, "Save1"));
    QCOMPARE(asked.size(), std::size_t{2});
    QVERIFY(QFile::exists(QStringLiteral("checked.log")));
    QVERIFY(!list->isVisible());

    // A log with warnings only (a received region that is no multiplier) is saved unasked.
    ClickTab(Control<QTabWidget>(form, "PageControl1"), 0);
    PickItem(Control<lumivex::ComboBox>(form, "ContestComboBox"), 9);  // NRAU CW, with its mode
    Control<lumivex::Edit>(form, "CallsignEdit")->setText("OH2ABC");
    lumivex::GridStore& grid = Control<lumivex::StringGrid>(form, "SG1")->cells();
    const char* const row[] = {"3510", "1805", "599", "001", "UU", "OH1AA", "599", "012", "XX"};
    for (int column = 1; column <= 9; ++column) {
        grid.setCell(column, 0, row[column - 1]);
    }
    QVERIFY(QFile::remove(QStringLiteral("checked.log")));
    ClickMenuItem(&form, Control<QMenu>(form, "File1"), Control<QAction>(form, "Save1"));
    QCOMPARE(asked.size(), std::size_t{2});
    QVERIFY(FormHarness::ReadFile(QStringLiteral("checked.log")).find(" OH1AA ") !=
            std::string::npos);
}

// Folders and files named with letters of the code page and one beyond it: the names reach the
// file system as the file system spells them, while the contents stay single-byte.
void LogWindowTest::fileNamesInTheFileSystemsOwnEncoding() {
    FormHarness harness;
    harness.show();
    auto& form = *harness.form;
    const QString folder = harness.path(QStringLiteral("Työpöytä"));
    QVERIFY(QDir().mkdir(folder));
    const QString opened = folder + QStringLiteral("/Åland ä ö å ł.log");
    {
        QFile file(opened);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(CycleLog()));
    }
    form.askOpenFileName = [&opened] { return OnDisk(opened); };
    ClickMenuItem(&form, Control<QMenu>(form, "File1"), Control<QAction>(form, "Open1"));
    QVERIFY(harness.errors.empty());
    QCOMPARE(Control<lumivex::Edit>(form, "NameEdit")->text(),
             std::string("Matti Meik\xe4l\xe4inen"));

    // The proposed name is made of the callsign, log text (and the loaded log's mode); the
    // dialog gets it as a name.
    // The proposal follows the callsign as the field is left; the log's own callsign goes back
    // without leaving it, so that the log saved is the one loaded.
    auto* callsign = Control<lumivex::Edit>(form, "CallsignEdit");
    const std::string logCallsign = callsign->text();
    callsign->setText("OH2\xc4\xd6");
    callsign->onExit();
    callsign->setText(logCallsign);
    const QString saved = folder + QStringLiteral("/kopio ł.log");
    std::string proposed;
    form.askSaveFileName = [&](const std::string& name) {
        proposed = name;
        return OnDisk(saved);
    };
    ClickMenuItem(&form, Control<QMenu>(form, "File1"), Control<QAction>(form, "Save1"));
    QVERIFY(harness.errors.empty());
    QCOMPARE(QFile::decodeName(QByteArray::fromStdString(proposed)),
             QStringLiteral("OH2ÄÖ_SSB.log"));
    QVERIFY(QFile::exists(saved));
    QCOMPARE(FormHarness::ReadFile(saved), CycleLog());

    // The sink gets single-byte text: ä, ö and å come through, ł as "?".
    const QString missing = folder + QStringLiteral("/puuttuu ł.log");
    form.askOpenFileName = [&missing] { return OnDisk(missing); };
    ClickMenuItem(&form, Control<QMenu>(form, "File1"), Control<QAction>(form, "Open1"));
    QCOMPARE(harness.errors,
             std::vector<std::string>{"Cannot open file " + lumivex::FromQt(missing) +
                                      ". No such file or directory."});
    QVERIFY(harness.errors.front().find("Ty\xf6p\xf6yt\xe4/puuttuu ?.log") != std::string::npos);
}

// Without a sink the real box shows the name whole, the letter beyond the code page included.
void LogWindowTest::errorBoxShowsTheFileNameWhole() {
    FormHarness harness;
    harness.show();
    auto& form = *harness.form;
    lumivex::SetErrorSink({});
    const QString missing = harness.path(QStringLiteral("Työpöytä ł/Åland.log"));
    form.askOpenFileName = [&missing] { return OnDisk(missing); };
    form.askSaveFileName = [&missing](const std::string&) { return OnDisk(missing); };

    QStringList shown;
    const auto readAndClose = [&shown](QMessageBox* box) {
        shown << box->text();
        QTest::keyClick(box, Qt::Key_Return);
    };
    AnswerNextBox(readAndClose);
    ClickMenuItem(&form, Control<QMenu>(form, "File1"), Control<QAction>(form, "Open1"));
    AnswerNextBox(readAndClose);
    ClickMenuItem(&form, Control<QMenu>(form, "File1"), Control<QAction>(form, "Save1"));
    const QString cause = QStringLiteral(". No such file or directory.");
    QCOMPARE(shown, (QStringList{QStringLiteral("Cannot open file ") + missing + cause,
                                 QStringLiteral("Cannot create file ") + missing + cause}));
}

void LogWindowTest::closeWithAFolderNamedBakLogKeepsTheWindowOpen() {
    FormHarness harness;
    harness.form.reset();
    QVERIFY(QDir().mkdir(QStringLiteral("Bak.log")));
    harness.form = std::make_unique<lumivex::MainWindow>();  // starts beside the folder
    harness.show();
    QVERIFY(harness.errors.empty());

    // A termination signal closes as the session does: the error is shown, nothing is asked.
    harness.form->askWhenBackupFails = [](const std::string&) {
        qFatal("asked on a close from outside");
        return lumivex::MainWindow::BackupFailedChoice::CloseWithoutSaving;
    };
    harness.form->closeFromOutside();
    QVERIFY(harness.form->isVisible());
    QCOMPARE(harness.errors,
             std::vector<std::string>{"Cannot create file Bak.log. Is a directory."});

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
    lumivex::LogDocument grid;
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
    grid.setStation(station);
    // A frequency with a trailing blank: no claimed score.
    const std::vector<std::string> lines =
        lumivex::SentLogLines(grid, lumivex::MultiplierTableOf(grid));
    std::string file;
    for (const auto& line : lines) {
        file += line + "\r\n";
    }

    FormHarness harness;
    harness.show();
    FormHarness::WriteFile(QStringLiteral("blanks.log"), file);
    const std::string path = harness.path(QStringLiteral("blanks.log")).toStdString();
    harness.form->askOpenFileName = [path] { return path; };
    Control<QAction>(*harness.form, "Open1")->trigger();
    QVERIFY(harness.errors.empty());
    QCOMPARE(Control<lumivex::DateMaskEdit>(*harness.form, "DateEdit")->text(), station.date);
    QCOMPARE(Control<lumivex::Edit>(*harness.form, "NameEdit")->text(), station.name);
    QCOMPARE(Control<lumivex::ComboBox>(*harness.form, "ContestComboBox")->text(), station.contest);

    ClickTab(Control<QTabWidget>(*harness.form, "PageControl1"), 2);
    const auto& built = Control<lumivex::LineListBox>(*harness.form, "CabrilloListBox")->lines();
    QCOMPARE(built.size(), lines.size());
    for (std::size_t line = 0; line < lines.size(); ++line) {
        QCOMPARE(built[line], lines[line]);
    }
}

// A log across 0000 UTC opened, shown with its "Date" column, and saved: every QSO line comes
// back with its own date, and the log saved again is the same file.
void LogWindowTest::twoDateLogIsReadAndWrittenWhole() {
    std::string text = LogOfQsos(4, "OH");
    for (std::size_t qso = 0, at = 0; qso < 4; ++qso) {
        at = text.find("2017-09-23", at + 1);
        if (qso >= 2) {
            text.replace(at, 10, "2017-09-24");
        }
    }
    FormHarness harness;
    harness.show();
    auto& form = *harness.form;
    FormHarness::WriteFile(QStringLiteral("midnight.log"), text);
    form.askOpenFileName = [&harness] {
        return harness.path(QStringLiteral("midnight.log")).toStdString();
    };
    QTest::keyClick(&form, Qt::Key_O, Qt::ControlModifier);
    QVERIFY(harness.errors.empty());
    QCOMPARE(Control<lumivex::DateMaskEdit>(form, "DateEdit")->text(), std::string("2017-09-23"));
    QCOMPARE(Cell(harness, 10, 1), std::string());
    QCOMPARE(Cell(harness, 10, 2), std::string("2017-09-24"));
    QCOMPARE(Control<lumivex::StringGrid>(form, "SG1")->model()->columnCount(), 11);
    QCOMPARE(Control<lumivex::StringGrid>(form, "SG1")
                 ->model()
                 ->headerData(10, Qt::Horizontal)
                 .toString(),
             QStringLiteral("Date"));
    QVERIFY(!Control<QHeaderView>(form, "HeaderControl1")->isSectionHidden(10));

    QTest::keyClick(&form, Qt::Key_3, Qt::AltModifier);  // the "Cabrillo log" tab builds it
    QCOMPARE(Control<QTabWidget>(form, "PageControl1")->currentIndex(), 2);
    for (const char* name : {"first.log", "second.log"}) {
        form.askSaveFileName = [name](const std::string&) { return std::string(name); };
        QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
        form.askOpenFileName = [&harness, name] {
            return harness.path(QLatin1String(name)).toStdString();
        };
        QTest::keyClick(&form, Qt::Key_O, Qt::ControlModifier);
        QTest::keyClick(&form, Qt::Key_2, Qt::AltModifier);
        QTest::keyClick(&form, Qt::Key_3, Qt::AltModifier);
    }
    const std::string first = FormHarness::ReadFile(QStringLiteral("first.log"));
    QCOMPARE(FormHarness::ReadFile(QStringLiteral("second.log")), first);
    for (std::size_t at = text.find("QSO:"); at != std::string::npos;
         at = text.find("QSO:", at + 1)) {
        const std::string line = text.substr(at, text.find("\r\n", at) - at);
        QVERIFY2(first.find(line) != std::string::npos, line.c_str());
    }
    QCOMPARE(CountOf(first, " 2017-09-24 "), 2);
    QVERIFY(harness.errors.empty());
}

// Edit > QSO Dates shows the column on a log of one date; a date typed there goes into that
// QSO's line only, and an empty cell is the log's date again.
void LogWindowTest::qsoDateIsSetInTheGrid() {
    FormHarness harness;
    harness.show();
    auto& form = *harness.form;
    FormHarness::WriteFile(QStringLiteral("one.log"), LogOfQsos(2, "OH"));
    form.askOpenFileName = [&harness] {
        return harness.path(QStringLiteral("one.log")).toStdString();
    };
    QTest::keyClick(&form, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(Control<lumivex::StringGrid>(form, "SG1")->model()->columnCount(), 10);
    QVERIFY(Control<QHeaderView>(form, "HeaderControl1")->isSectionHidden(10));

    QTest::keyClick(&form, Qt::Key_2, Qt::AltModifier);
    QTest::keyClick(&form, Qt::Key_E, Qt::AltModifier);  // Edit > QSO Dates
    QTRY_VERIFY(Control<QMenu>(form, "Edit1")->isVisible());
    QTest::keyClick(Control<QMenu>(form, "Edit1"), Qt::Key_Q);
    QTRY_VERIFY(!Control<QMenu>(form, "Edit1")->isVisible());
    QVERIFY(Control<QAction>(form, "QsoDates1")->isChecked());
    QCOMPARE(Control<lumivex::StringGrid>(form, "SG1")->model()->columnCount(), 11);

    lumivex::testing::ClickCell(Control<lumivex::StringGrid>(form, "SG1"), 10, 1);
    lumivex::testing::TypeAtFocus(QStringLiteral("2017-09-24"));
    lumivex::testing::KeyAtFocus(Qt::Key_Return);
    QCOMPARE(Cell(harness, 10, 1), std::string("2017-09-24"));
    QTest::keyClick(&form, Qt::Key_3, Qt::AltModifier);
    const auto& lines = Control<lumivex::LineListBox>(form, "CabrilloListBox")->lines();
    QVERIFY(lines[lines.size() - 3].find(" 2017-09-23 ") != std::string::npos);
    QVERIFY(lines[lines.size() - 2].find(" 2017-09-24 ") != std::string::npos);

    // With a QSO dated, unchecking leaves the column; emptied, it goes.
    Control<QAction>(form, "QsoDates1")->trigger();
    QCOMPARE(Control<lumivex::StringGrid>(form, "SG1")->model()->columnCount(), 11);
    Control<lumivex::StringGrid>(form, "SG1")->cells().setCell(10, 1, "");
    QCOMPARE(Control<lumivex::StringGrid>(form, "SG1")->model()->columnCount(), 10);
    QVERIFY(Control<lumivex::StringGrid>(form, "SG1")->cells().column() < 10);
    QVERIFY(harness.errors.empty());
}

QTEST_MAIN(LogWindowTest)
#include "LogWindowTest.moc"

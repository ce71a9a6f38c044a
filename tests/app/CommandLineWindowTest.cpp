// The command line and the window agree: every golden log opened with File > Open gives the
// "Score" tab the report `lumivex score` prints, Check Log... the problems and the QSO count of
// `lumivex check`, and the "Cabrillo log" tab the lines of `lumivex cabrillo`; a start with the
// log as the backup and a close write what `lumivex cabrillo` prints. The command line's golden
// files rest on this.
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QTest>

#include "../support/Controls.h"
#include "../support/FormHarness.h"
#include "../support/Printers.h"
#include "../support/WindowActions.h"
#include "app/core/CommandLine.h"
#include "check/CheckLogDialog.h"
#include "platform/LineList.h"
#include "platform/Memo.h"
#include "platform/StringGrid.h"

using lumivex::testing::Control;

using namespace lumivex;
using lumivex::testing::FormHarness;

namespace {

struct Output {
    int status = 0;
    std::string out;
    std::string err;
};

Output Run(std::vector<std::string> arguments) {
    std::ostringstream out;
    std::ostringstream err;
    Output output;
    output.status = RunCommand(arguments, out, err);
    output.out = out.str();
    output.err = err.str();
    return output;
}

std::vector<std::string> Lines(const std::string& text, const std::string& end = "\n") {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t next = text.find(end, at);
        lines.push_back(text.substr(at, next - at));
        at = next == std::string::npos ? text.size() : next + end.size();
    }
    return lines;
}

// A problem line of `lumivex check` ("FILE:N: error: text") as the window's list shows it
// ("Error:  <column>:  text"): the severity and the text.
std::pair<std::string, std::string> SeverityAndText(const std::string& line, bool window) {
    const std::string error = window ? "Error:  " : ": error: ";
    const std::string warning = window ? "Warning:  " : ": warning: ";
    const std::size_t isError = line.find(error);
    const std::size_t at =
        isError != std::string::npos ? isError + error.size() : line.find(warning) + warning.size();
    std::string text = line.substr(at);
    if (window) {
        // The column's caption stands before the text of a QSO's problem.
        const std::size_t caption = text.find(":  ");
        if (caption != std::string::npos && text.find("QSO ") == caption + 3) {
            text = text.substr(caption + 3);
        }
    }
    return {isError != std::string::npos ? "error" : "warning", text};
}

}  // namespace

class CommandLineWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void bothFrontEndsGiveTheSameOfEveryLog_data();
    void bothFrontEndsGiveTheSameOfEveryLog();
    void cabrilloIsTheBackupAfterAStartAndAClose_data();
    void cabrilloIsTheBackupAfterAStartAndAClose();
    void cabrilloToAPipeIsTheSaveAsFile();
};

void CommandLineWindowTest::bothFrontEndsGiveTheSameOfEveryLog_data() {
    QTest::addColumn<QString>("log");
    // Every log of the tests' data folders; a freq-only row is among them.
    QDirIterator logs(QStringLiteral(LUMIVEX_TESTS), {QStringLiteral("*.log")}, QDir::Files,
                      QDirIterator::Subdirectories);
    QStringList found;
    while (logs.hasNext()) {
        const QString path = logs.next();
        if (path.contains(QStringLiteral("/data/"))) {
            found << path;
        }
    }
    found.sort();
    QVERIFY(found.size() >= 8);
    for (const QString& path : found) {
        QTest::newRow(qPrintable(path.mid(QString(LUMIVEX_TESTS).size() + 1))) << path;
    }
}

void CommandLineWindowTest::bothFrontEndsGiveTheSameOfEveryLog() {
    QFETCH(QString, log);
    const std::string path = log.toStdString();
    FormHarness harness;
    harness.show();
    MainWindow& form = *harness.form;
    form.askOpenFileName = [&] { return path; };
    Control<QAction>(form, "Open1")->trigger();

    const Output score = Run({"score", path});
    testing::ClickTab(Control<QTabWidget>(form, "PageControl1"), 3);
    if (!harness.errors.empty()) {
        // The box the window showed, on the error stream.
        QCOMPARE(harness.errors.size(), std::size_t{1});
        QCOMPARE(score.err, path + ": " + harness.errors.front() + "\n");
        QCOMPARE(score.status, ExitStatus::LogProblem);
        return;
    }
    std::string shown = path + ":\n";
    for (const std::string& line : Control<Memo>(form, "ResultMemo")->paragraphs()) {
        shown += line + "\n";
    }
    QCOMPARE(score.out, shown);
    QCOMPARE(score.status, ExitStatus::Success);

    testing::ClickTab(Control<QTabWidget>(form, "PageControl1"), 2);
    QCOMPARE(Control<LineListBox>(form, "CabrilloListBox")->lines(),
             Lines(Run({"cabrillo", path}).out, "\r\n"));

    Control<QAction>(form, "CheckLog1")->trigger();
    QTRY_VERIFY(
        form.findChild<lumivex::CheckLogDialog*>(QStringLiteral("CheckLogDialog")) &&
        form.findChild<lumivex::CheckLogDialog*>(QStringLiteral("CheckLogDialog"))->isVisible());
    const std::vector<std::string> checked = Lines(Run({"check", path}).out);
    const QAbstractItemModel& list =
        *form.findChild<lumivex::CheckLogDialog*>(QStringLiteral("CheckLogDialog"))
             ->list()
             ->model();
    QCOMPARE(static_cast<std::size_t>(list.rowCount()) + 1, checked.size());
    for (int line = 0; line < list.rowCount(); ++line) {
        const std::string shownLine = list.index(line, 0).data().toString().toStdString();
        QCOMPARE(SeverityAndText(shownLine, true),
                 SeverityAndText(checked[static_cast<std::size_t>(line)], false));
    }
    // The same count of QSOs in the summaries.
    const std::string& summary = checked.back();
    const std::string qsos = summary.substr(summary.rfind(" in ") + 4);
    const QString shownSummary =
        form.findChild<lumivex::CheckLogDialog*>(QStringLiteral("CheckLogDialog"))
            ->findChild<QLabel*>(QStringLiteral("CheckSummary"))
            ->text();
    QVERIFY2(shownSummary.contains(QString::fromStdString(" " + qsos)),
             qPrintable(shownSummary + " / " + QString::fromStdString(summary)));
    QVERIFY(harness.errors.empty());
}

void CommandLineWindowTest::cabrilloIsTheBackupAfterAStartAndAClose_data() {
    bothFrontEndsGiveTheSameOfEveryLog_data();
}

void CommandLineWindowTest::cabrilloIsTheBackupAfterAStartAndAClose() {
    QFETCH(QString, log);
    QFile file(log);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const std::string bytes = file.readAll().toStdString();
    std::string written;
    {
        FormHarness harness(&bytes);
        harness.show();
        harness.form->close();
        written = FormHarness::ReadFile(harness.path(QStringLiteral("Bak.log")));
    }
    QCOMPARE(Run({"cabrillo", log.toStdString()}).out, written);
}

// `lumivex cabrillo LOG > file` writes the bytes of the window's Save As, a TAB included: only
// a terminal gets control characters escaped.
void CommandLineWindowTest::cabrilloToAPipeIsTheSaveAsFile() {
    const std::string path = LUMIVEX_TESTS "/app/data/tab.log";
    FormHarness harness;
    harness.show();
    MainWindow& form = *harness.form;
    form.askOpenFileName = [&] { return path; };
    Control<QAction>(form, "Open1")->trigger();
    const std::string saved = harness.path(QStringLiteral("saved.log")).toStdString();
    form.askSaveFileName = [&](const std::string&) { return saved; };
    form.askSaveWithErrors = [](const std::string&) { return true; };
    Control<QAction>(form, "Save1")->trigger();
    const std::string written = FormHarness::ReadFile(QString::fromStdString(saved));
    QVERIFY(written.find("NAME: Matti\tVirtanen\r\n") != std::string::npos);
    QCOMPARE(Run({"cabrillo", path}).out, written);
}

int RunCommandLineWindowTest(int argc, char** argv) {
    CommandLineWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "CommandLineWindowTest.moc"

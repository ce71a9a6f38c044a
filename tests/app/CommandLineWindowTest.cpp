// The command line and the window agree: the score report of a log opened with File > Open is
// the one `lumivex score` prints, and the backup that a start with the log and a close write is
// what `lumivex cabrillo` prints. The command line's golden files rest on this.
#include <QFile>
#include <QTest>

#include "../support/FormHarness.h"
#include "../support/Printers.h"
#include "../support/WindowActions.h"
#include "app/core/CommandLine.h"
#include "platform/Memo.h"

using namespace lumivex;
using lumivex::testing::FormHarness;

namespace {

const char* const kLogs[] = {"finnish.log", "nrau.log", "other-logger.log", "badfreq.log",
                             "problems.log"};

std::string DataFile(const char* name) {
    return std::string(LUMIVEX_TEST_DATA) + "/" + name;
}

std::string CommandLineOutput(std::vector<std::string> arguments) {
    std::ostringstream out;
    std::ostringstream err;
    RunCommand(arguments, out, err);
    return out.str();
}

}  // namespace

class CommandLineWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void scoreIsTheScoreTabAfterOpen();
    void cabrilloIsTheBackupAfterAStartAndAClose();
};

void CommandLineWindowTest::scoreIsTheScoreTabAfterOpen() {
    for (const char* log : kLogs) {
        const std::string path = DataFile(log);
        FormHarness harness;
        harness.show();
        MainWindow& form = *harness.form;
        form.askOpenFileName = [&] { return path; };
        form.openAction->trigger();
        testing::ClickTab(form.tabs, 3);

        std::ostringstream out;
        std::ostringstream err;
        const int status = RunCommand(std::vector<std::string>{"score", path}, out, err);
        if (harness.errors.empty()) {
            std::string shown = path + ":\n";
            for (const std::string& line : form.scoreMemo->paragraphs()) {
                shown += line + "\n";
            }
            QCOMPARE(out.str(), shown);
            QCOMPARE(status, ExitStatus::Success);
        } else {
            // The box the window showed, on the error stream.
            QCOMPARE(harness.errors.size(), std::size_t{1});
            QCOMPARE(err.str(), path + ": " + harness.errors.front() + "\n");
            QCOMPARE(status, ExitStatus::LogProblem);
        }
    }
}

void CommandLineWindowTest::cabrilloIsTheBackupAfterAStartAndAClose() {
    for (const char* log : kLogs) {
        QFile file(QString::fromStdString(DataFile(log)));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const std::string bytes = file.readAll().toStdString();
        std::string written;
        {
            FormHarness harness(&bytes);
            harness.show();
            harness.form->close();
            written = FormHarness::ReadFile(harness.path(QStringLiteral("Bak.log")));
        }
        QCOMPARE(CommandLineOutput({"cabrillo", DataFile(log)}), written);
    }
}

int RunCommandLineWindowTest(int argc, char** argv) {
    CommandLineWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "CommandLineWindowTest.moc"

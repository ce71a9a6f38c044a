// The real program killed at random moments while it saves a 100,000-QSO backup: "Bak.log" is
// always the old file or the new one, byte for byte, never a mixture; and the next start removes
// the temporary files that the kills left behind.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <thread>

#include "../support/RunningProgram.h"

using lumivex::testing::ReadAll;
using lumivex::testing::RunningProgram;

namespace {

constexpr int kQsos = 100000;
// The kills go on while this much time is left of the test's share of CI time.
constexpr qint64 kBudgetMilliseconds = 20000;
constexpr int kLeastKills = 4;

void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A log in the writer's layout with line feeds alone: the program loads it whole and writes it
// back with carriage returns, so the old and the new backup differ on every line.
QByteArray OldBackup() {
    QByteArray text =
        "START-OF-LOG: 3.0\nCONTEST: NRAU CW\nCALLSIGN: OH2ABC\n"
        "CATEGORY-OPERATOR: SINGLE-OP\nCATEGORY-POWER: LOW\n";
    static const char* const kCodes[] = {"HM", "UU", "KE", "VA", "LM", "SO", "AL", "XX"};
    char line[128];
    for (int i = 0; i < kQsos; ++i) {
        std::snprintf(line, sizeof line,
                      "QSO:  %4d CW 2017-09-23 %02d%02d OH2ABC       599 %5d   UU OH%dX%-7d 599 "
                      "%5d   %s\n",
                      i % 2 ? 3510 : 7010, (i / 60) % 24, i % 60, i % 100000, i % 10, i, (i * 7),
                      kCodes[i % 8]);
        text += line;
    }
    text += "END-OF-LOG:\n";
    return text;
}

QStringList Temporaries(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral(".Bak.log*.tmp-*")}, QDir::Files | QDir::Hidden);
}

}  // namespace

class BackupKillTest : public QObject {
    Q_OBJECT
  private slots:
    void killDuringTheSaveLeavesTheOldOrTheNewBackup();
};

void BackupKillTest::killDuringTheSaveLeavesTheOldOrTheNewBackup() {
    QElapsedTimer elapsed;
    elapsed.start();
    QTemporaryDir folder;
    const QString backup = folder.filePath(QStringLiteral("Bak.log"));
    const QByteArray old = OldBackup();

    // One close without a kill gives the new backup and how long the save takes.
    WriteAll(backup, old);
    qint64 closeMilliseconds = 0;
    {
        RunningProgram program(folder.path());
        QVERIFY(program.waitUntilReady());
        QElapsedTimer closing;
        closing.start();
        program.signal(SIGTERM);
        QVERIFY(program.process().waitForFinished(60000));
        closeMilliseconds = closing.elapsed();
        QCOMPARE(program.process().exitCode(), 0);
        QVERIFY2(!program.errorText().contains(QStringLiteral("Bak.log")),
                 qPrintable(program.errorText()));  // loaded whole: nothing to tell
    }
    const QByteArray fresh = ReadAll(backup);
    QVERIFY(fresh.startsWith("START-OF-LOG: 3.0\r\n") && fresh.endsWith("END-OF-LOG:\r\n"));
    QCOMPARE(fresh.count("\r\nQSO: "), kQsos);
    QVERIFY(fresh != old);

    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    int kills = 0;
    int oldKept = 0;
    while (kills < kLeastKills || elapsed.elapsed() < kBudgetMilliseconds) {
        WriteAll(backup, old);
        QFile::remove(backup + QStringLiteral(".1"));
        RunningProgram program(folder.path());
        QVERIFY(program.waitUntilReady());
        const auto delay = std::chrono::microseconds(
            random.bounded(static_cast<quint32>(closeMilliseconds * 1000 + 1)));
        program.signal(SIGTERM);
        std::this_thread::sleep_for(delay);
        program.signal(SIGKILL);
        QVERIFY(program.process().waitForFinished(30000));
        ++kills;

        const QByteArray left = ReadAll(backup);
        const QString where =
            QStringLiteral("kill %1 after %2 us (seed %3)").arg(kills).arg(delay.count()).arg(seed);
        QVERIFY2(left == old || left == fresh, qPrintable(where + QStringLiteral(": a mixture")));
        oldKept += left == old ? 1 : 0;
        const QByteArray previous = ReadAll(backup + QStringLiteral(".1"));
        QVERIFY2(previous.isEmpty() || previous == old, qPrintable(where));
    }
    qInfo("%d kills, %d left the old backup, %d the new one (seed %u)", kills, oldKept,
          kills - oldKept, seed);

    // The next start removes what the kills left behind, and closes as usual.
    RunningProgram program(folder.path());
    QVERIFY(program.waitUntilReady());
    QCOMPARE(Temporaries(folder.path()), QStringList());
    program.signal(SIGTERM);
    QVERIFY(program.process().waitForFinished(60000));
    QCOMPARE(program.process().exitCode(), 0);
    QCOMPARE(Temporaries(folder.path()), QStringList());
}

QTEST_GUILESS_MAIN(BackupKillTest)
#include "BackupKillTest.moc"

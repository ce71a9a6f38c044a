// The real program started beside a backup that it cannot read whole or cannot use: it starts,
// says what was wrong, and loses no file on the close.
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>

#include "../support/RunningProgram.h"

using lumivex::testing::RunningProgram;

namespace {

// An unopenable file yields an empty array instead of a failure, so a file that the program left
// missing compares equal to an empty expectation.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opens without Truncate: callers here write only into a fresh QTemporaryDir. A failing QVERIFY or
// QCOMPARE returns from this helper alone, with the failure already recorded.
void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// LUMIVEX_TEST_DATA is a string literal joined to the name at compile time; a missing data file
// reads as an empty array.
QByteArray CycleLog() {
    return ReadAll(QStringLiteral(LUMIVEX_TEST_DATA "/cycle.log"));
}

}  // namespace

class BackupProcessTest : public QObject {
    Q_OBJECT
  private slots:
    void damagedBackupIsToldAndCopiedBeside_data();
    void damagedBackupIsToldAndCopiedBeside();
    void unreadableBackupIsLeftAndTheLogGoesToANewFile();
    void backupThatIsNoFileKeepsTheWindowOpenOnOneTermination_data();
    void backupThatIsNoFileKeepsTheWindowOpenOnOneTermination();
};

void BackupProcessTest::damagedBackupIsToldAndCopiedBeside_data() {
    QTest::addColumn<QByteArray>("backup");
    QTest::addColumn<QString>("told");

    // The NUL goes just before the first "QSO:  3520" line; the expected "1 QSO loaded" relies on
    // cycle.log holding one QSO line before it.
    QByteArray cut = CycleLog();
    cut.insert(cut.indexOf("QSO:  3520"), '\0');
    QTest::newRow("NUL byte") << cut << QStringLiteral("a NUL byte cut it short. 1 QSO loaded");
    QByteArray random;
    for (int i = 0; i < 5000; ++i) {
        // 1 + (x mod 255) always lies in 1..255, so no byte is 0 and this row cannot end early the
        // way the NUL row does.
        random += static_cast<char>(1 + (i * 7919 + 17) % 255);  // no NUL byte
    }
    QTest::newRow("random bytes") << random
                                  << QStringLiteral("it is no Cabrillo log: it holds neither");
    QByteArray tenTokens = "START-OF-LOG: 3.0\nCALLSIGN: OH2ABC\n";
    for (int i = 0; i < 6; ++i) {
        // After "QSO:" this line holds ten whitespace-separated values; six copies give the "6 of
        // its 6" in the expected text.
        tenTokens += "QSO: 3510 CW 2017-09-23 1805 OH2ABC 599 001 OH1AA 599 012\n";
    }
    QTest::newRow("ten tokens of another contest")
        << tenTokens << QStringLiteral("6 of its 6 QSOs were in another layout, read by field");
}

// One normal close with exit code 0 must name the damage on standard error. It must keep the
// damaged bytes twice: once as a single timestamped copy and once as generation .1. It must also
// rewrite Bak.log with carriage-return line ends.
void BackupProcessTest::damagedBackupIsToldAndCopiedBeside() {
    QFETCH(QByteArray, backup);
    QFETCH(QString, told);
    QTemporaryDir folder;
    const QString backupPath = folder.filePath(QStringLiteral("Bak.log"));
    WriteAll(backupPath, backup);

    RunningProgram program(folder.path());
    QVERIFY(program.waitUntilReady());
    program.signal(SIGTERM);
    QVERIFY(program.process().waitForFinished(30000));
    QCOMPARE(program.process().exitCode(), 0);
    QVERIFY2(program.errorText().contains(told), qPrintable(program.errorText()));

    // The copy's suffix is not known here, so it is found by pattern and must be the only match.
    const QStringList copies =
        QDir(folder.path()).entryList({QStringLiteral("Bak.log.damaged-*")}, QDir::Files);
    QCOMPARE(copies.size(), 1);
    QCOMPARE(ReadAll(folder.filePath(copies[0])), backup);
    QCOMPARE(ReadAll(backupPath + QStringLiteral(".1")), backup);
    QVERIFY(ReadAll(backupPath).startsWith("START-OF-LOG: 3.0\r\n"));
}

void BackupProcessTest::unreadableBackupIsLeftAndTheLogGoesToANewFile() {
    QTemporaryDir folder;
    const QString backupPath = folder.filePath(QStringLiteral("Bak.log"));
    // Root reads a file without read permission; a link to itself stops everyone.
    if (::geteuid() == 0) {
        // A relative link named Bak.log that points at itself, so opening it fails for root too.
        std::filesystem::create_symlink("Bak.log", backupPath.toStdString());
    } else {
        WriteAll(backupPath, CycleLog());
        // Only WriteOwner is set: the owner may write the file but not read it.
        QVERIFY(QFile::setPermissions(backupPath, QFile::WriteOwner));
    }

    RunningProgram program(folder.path());
    QVERIFY(program.waitUntilReady());
    program.signal(SIGTERM);
    QVERIFY(program.process().waitForFinished(30000));
    QCOMPARE(program.process().exitCode(), 0);
    const QString told = program.errorText();
    QVERIFY2(told.contains(QStringLiteral("could not be read (Cannot open file Bak.log. ")) &&
                 told.contains(QStringLiteral("the log was written to Bak.log.new")),
             qPrintable(told));

    QVERIFY(ReadAll(backupPath + QStringLiteral(".new")).startsWith("START-OF-LOG: 3.0\r\n"));
    // As root the link itself must still stand; otherwise read permission comes back first so that
    // the test can compare the untouched bytes.
    if (::geteuid() == 0) {
        QVERIFY(QFileInfo(backupPath).isSymLink());
    } else {
        QVERIFY(QFile::setPermissions(backupPath, QFile::ReadOwner | QFile::WriteOwner));
        QCOMPARE(ReadAll(backupPath), CycleLog());
    }
}

void BackupProcessTest::backupThatIsNoFileKeepsTheWindowOpenOnOneTermination_data() {
    QTest::addColumn<bool>("pipe");
    QTest::newRow("folder") << false;
    QTest::newRow("pipe") << true;
}

void BackupProcessTest::backupThatIsNoFileKeepsTheWindowOpenOnOneTermination() {
    QFETCH(bool, pipe);
    QTemporaryDir folder;
    const QString backupPath = folder.filePath(QStringLiteral("Bak.log"));
    if (pipe) {
        // A named pipe that nothing ever opens for writing; a plain open for reading would block
        // on it.
        QCOMPARE(::mkfifo(backupPath.toLocal8Bit().constData(), 0600), 0);
    } else {
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Bak.log")));
    }

    RunningProgram program(folder.path());
    QVERIFY(program.waitUntilReady());  // it starts, also beside a pipe that no one writes
    // Polls, because the notice can be printed after the program reports ready.
    QTRY_VERIFY(program.errorText().contains(
        QStringLiteral("Bak.log cannot be used: it is a %1").arg(pipe ? "pipe" : "folder")));
    program.signal(SIGTERM);
    // Gives a program that would wrongly end on the first SIGTERM time to do so before running()
    // is checked.
    QTest::qWait(1500);
    QVERIFY(program.running());  // a signal does not ask, and the window stays open
    // A second signal while the box says why ends the program as "Close without saving"
    // would, and says so.
    program.signal(SIGTERM);
    QVERIFY(program.process().waitForFinished(10000));
    QCOMPARE(program.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.process().exitCode(), 0);
    QVERIFY2(program.errorText().contains(QStringLiteral("closed without saving")),
             qPrintable(program.errorText()));
    // Only the pipe or folder named Bak.log is left: the program wrote no copy, no .new and no
    // temporary file.
    QCOMPARE(QDir(folder.path())
                 .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("Bak.log")});
}

QTEST_GUILESS_MAIN(BackupProcessTest)
#include "BackupProcessTest.moc"

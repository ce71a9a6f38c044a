// Contest and station settings in the real window: picking or typing a contest sets the mode,
// the default RST and the proposed file name; leaving the callsign proposes the name; the
// default-RST edit takes digits only and shows every typed code in the status bar.
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "../support/FormHarness.h"
#include "../support/Printers.h"
#include "../support/WindowActions.h"
#include "log/core/StationLists.h"
#include "platform/ComboBox.h"
#include "platform/Edit.h"
#include "platform/StatusBar.h"
#include "platform/StringGrid.h"

using namespace lumivex;
using lumivex::testing::FormHarness;

namespace {

// Types the callsign into its edit and leaves it, as the operator does before a contest.
void EnterCallsign(MainWindow& form, const char* typed) {
    QTest::mouseClick(form.callsignEdit, Qt::LeftButton);
    QTRY_VERIFY(form.callsignEdit->hasFocus());
    QTest::keyClick(form.callsignEdit, Qt::Key_End);
    testing::TypeAtFocus(QString::fromLatin1(typed));
}

// Replaces the default RST by hand, through the keys of its edit.
void TypeRst(MainWindow& form, const char* digits) {
    testing::ClickTab(form.tabs, 1);
    QTest::mouseClick(form.defaultRstEdit, Qt::LeftButton);
    QTRY_VERIFY(form.defaultRstEdit->hasFocus());
    QTest::keyClick(form.defaultRstEdit, Qt::Key_End);
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(form.defaultRstEdit, Qt::Key_Backspace);
    }
    QTest::keyClicks(form.defaultRstEdit, digits);
    QCOMPARE(form.defaultRstEdit->text(), std::string(digits));
    testing::ClickTab(form.tabs, 0);
}

// Ctrl with a letter, with the control character that the keyboard types for it.
void ControlKey(QWidget* widget, Qt::Key letter) {
    const QChar control(static_cast<char16_t>(letter - Qt::Key_A + 1));
    QTest::sendKeyEvent(QTest::Click, widget, letter, QString(control), Qt::ControlModifier);
}

}  // namespace

class StationSettingsTest : public QObject {
    Q_OBJECT
  private slots:
    void pickingAContest_data();
    void pickingAContest();
    void pickingWithTheKeyboard();
    void typingAContestName();
    void typingAContestNameBeforeAnyPick();
    void leavingTheCallsignProposesTheName();
    void settingFromCodeRaisesNoChange();
    void rstFilterAndStatusPanel();
    void rstFilterDiscardsControlKeys();
    void tabOrderOfTheLogInputTab();
};

void StationSettingsTest::pickingAContest_data() {
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<std::string>("rst");
    QTest::addColumn<std::string>("fileName");
    const char* const modes[] = {"CW", "PH", "CW", "CW", "PH", "PH", "CW", "CW", "PH", "CW", "PH"};
    for (int item = 0; item < 11; ++item) {
        const bool phone = std::string(modes[item]) == "PH";
        QTest::newRow(ContestItems()[static_cast<std::size_t>(item)].c_str())
            << item << QString::fromLatin1(modes[item]) << std::string(phone ? "59" : "599")
            << std::string(phone ? "OH2ABC_P_SSB.log" : "OH2ABC_P_CW.log");
    }
}

void StationSettingsTest::pickingAContest() {
    QFETCH(int, item);
    QFETCH(QString, mode);
    QFETCH(std::string, rst);
    QFETCH(std::string, fileName);

    FormHarness harness;
    harness.show();
    MainWindow& form = *harness.form;
    TypeRst(form, "57");
    EnterCallsign(form, "oh2abc/p");
    testing::PickItem(form.contestBox, item);

    QCOMPARE(form.contestBox->itemIndex(), item);
    QCOMPARE(form.contestBox->text(), ContestItems()[static_cast<std::size_t>(item)]);
    QCOMPARE(form.callsignEdit->text(), std::string("OH2ABC/P"));
    QCOMPARE(form.modeLabel->text(), mode);
    QCOMPARE(form.defaultRstEdit->text(), rst);  // the hand-typed 57 is replaced
    QCOMPARE(form.saveFileName, fileName);
    QVERIFY(harness.errors.empty());
}

void StationSettingsTest::pickingWithTheKeyboard() {
    FormHarness harness;
    harness.show();
    MainWindow& form = *harness.form;
    form.contestBox->setFocus();
    QTRY_VERIFY(form.contestBox->hasFocus());

    QTest::keyClick(form.contestBox, Qt::Key_Down);  // item 1, SSB
    QCOMPARE(form.contestBox->itemIndex(), 1);
    QCOMPARE(form.modeLabel->text(), QStringLiteral("PH"));
    QCOMPARE(form.defaultRstEdit->text(), std::string("59"));
    QCOMPARE(form.saveFileName, std::string("_SSB.log"));  // no callsign yet

    QTest::keyClick(form.contestBox, Qt::Key_Down, Qt::AltModifier);
    QTRY_VERIFY(form.contestBox->view()->isVisible());
    QTest::keyClick(form.contestBox->view(), Qt::Key_Down);
    QTest::keyClick(form.contestBox->view(), Qt::Key_Return);
    QCOMPARE(form.contestBox->itemIndex(), 2);
    QCOMPARE(form.modeLabel->text(), QStringLiteral("CW"));
    QCOMPARE(form.defaultRstEdit->text(), std::string("599"));
    QCOMPARE(form.saveFileName, std::string("_CW.log"));
}

void StationSettingsTest::typingAContestName() {
    FormHarness harness;
    harness.show();
    MainWindow& form = *harness.form;
    EnterCallsign(form, "oh2abc");
    testing::PickItem(form.contestBox, 10);  // "NRAU SSB "
    QCOMPARE(form.modeLabel->text(), QStringLiteral("PH"));
    TypeRst(form, "5");

    form.contestBox->setFocus();
    form.contestBox->lineEdit()->selectAll();
    testing::TypeAtFocus(QStringLiteral("OH-QSO"));
    QCOMPARE(form.contestBox->itemIndex(), -1);
    QCOMPARE(form.contestBox->text(), std::string("OH-QSO"));
    QCOMPARE(form.modeLabel->text(), QStringLiteral("PH"));    // kept from the last pick
    QCOMPARE(form.defaultRstEdit->text(), std::string("59"));  // reset all the same
    QCOMPARE(form.saveFileName, std::string("OH2ABC_SSB.log"));

    // Enter after a typed name keeps it as typed, even when it matches an item but for case.
    form.contestBox->lineEdit()->selectAll();
    testing::TypeAtFocus(QStringLiteral("nrau cw"));
    testing::KeyAtFocus(Qt::Key_Return);
    QCOMPARE(form.contestBox->text(), std::string("nrau cw"));
    QCOMPARE(form.contestBox->itemIndex(), -1);
    QCOMPARE(form.modeLabel->text(), QStringLiteral("PH"));

    testing::PickItem(form.contestBox, 9);  // "NRAU CW"
    QVERIFY(form.contestBox->hasFocus());
    form.contestBox->lineEdit()->selectAll();
    testing::TypeAtFocus(QStringLiteral("X"));
    QCOMPARE(form.modeLabel->text(), QStringLiteral("CW"));
    QCOMPARE(form.defaultRstEdit->text(), std::string("599"));
    QCOMPARE(form.saveFileName, std::string("OH2ABC_CW.log"));
}

void StationSettingsTest::typingAContestNameBeforeAnyPick() {
    FormHarness harness;
    harness.show();
    MainWindow& form = *harness.form;
    TypeRst(form, "5");
    form.contestBox->setFocus();
    QTest::keyClick(form.contestBox, Qt::Key_End);
    testing::TypeAtFocus(QStringLiteral("X"));
    QCOMPARE(form.contestBox->text(), std::string("CCF-JOULU-SPRINT CWX"));
    // What the start set for the contest shown stays: typing picks nothing.
    QCOMPARE(form.modeLabel->text(), QStringLiteral("CW"));
    QCOMPARE(form.defaultRstEdit->text(), std::string("599"));
    QCOMPARE(form.saveFileName, std::string("_CW.log"));
}

void StationSettingsTest::leavingTheCallsignProposesTheName() {
    FormHarness harness;
    harness.show();
    MainWindow& form = *harness.form;
    EnterCallsign(form, "oh2abc");
    QCOMPARE(form.saveFileName, std::string("_CW.log"));  // the start's, not while typing
    testing::KeyAtFocus(Qt::Key_Tab);
    QCOMPARE(form.saveFileName, std::string("OH2ABC_CW.log"));

    testing::PickItem(form.contestBox, 1);
    QCOMPARE(form.saveFileName, std::string("OH2ABC_SSB.log"));
    testing::PickItem(form.contestBox, 0);
    EnterCallsign(form, "/m");
    QTest::mouseClick(form.nameEdit, Qt::LeftButton);  // the focus leaves by the mouse
    QCOMPARE(form.saveFileName, std::string("OH2ABC_M_CW.log"));

    EnterCallsign(form, "");
    form.callsignEdit->selectAll();
    QTest::keyClick(form.callsignEdit, Qt::Key_Delete);
    testing::ClickTab(form.tabs, 1);  // the edit's tab is hidden, the focus leaves
    QCOMPARE(form.saveFileName, std::string("_CW.log"));
}

void StationSettingsTest::settingFromCodeRaisesNoChange() {
    FormHarness harness;
    harness.show();
    MainWindow& form = *harness.form;
    form.contestBox->setItemIndex(10);
    form.contestBox->setText("NRAU SSB ");
    form.contestBox->setText("MY CONTEST");
    form.ownRegionBox->setItemIndex(3);
    form.categoryBox->setItemIndex(4);
    // Still what the start set for the first contest (NRAU SSB would be PH, 59, _SSB).
    QCOMPARE(form.modeLabel->text(), QStringLiteral("CW"));
    QCOMPARE(form.defaultRstEdit->text(), std::string("599"));
    QCOMPARE(form.saveFileName, std::string("_CW.log"));
    QCOMPARE(form.ownRegionBox->text(), std::string("PP Pohjois-Pohjanmaa"));
    QCOMPARE(form.categoryBox->text(), std::string("MULTI-OP HIGH"));
}

void StationSettingsTest::rstFilterAndStatusPanel() {
    FormHarness harness;
    harness.show();
    MainWindow& form = *harness.form;
    testing::ClickTab(form.tabs, 1);
    QTest::mouseClick(form.defaultRstEdit, Qt::LeftButton);
    QTRY_VERIFY(form.defaultRstEdit->hasFocus());
    QTest::keyClick(form.defaultRstEdit, Qt::Key_End);

    struct Step {
        const char* what;
        std::function<void()> key;
        const char* panel;
        const char* text;
    };
    Edit* edit = form.defaultRstEdit;
    const Step steps[] = {
        {"a fourth digit", [&] { QTest::keyClick(edit, '7'); }, "55", "599"},
        {"Backspace", [&] { QTest::keyClick(edit, Qt::Key_Backspace); }, "8", "59"},
        {"Backspace again", [&] { QTest::keyClick(edit, Qt::Key_Backspace); }, "8", "5"},
        {"Backspace to empty", [&] { QTest::keyClick(edit, Qt::Key_Backspace); }, "8", ""},
        {"5", [&] { QTest::keyClick(edit, '5'); }, "53", "5"},
        {"letter A, discarded", [&] { QTest::keyClick(edit, 'A'); }, "65", "5"},
        {"small a", [&] { QTest::keyClick(edit, 'a'); }, "97", "5"},
        {"blank", [&] { QTest::keyClick(edit, ' '); }, "32", "5"},
        {"9", [&] { QTest::keyClick(edit, '9'); }, "57", "59"},
        {"\xe4", [&] { testing::TypeAtFocus(QStringLiteral("\u00e4")); }, "228", "59"},
        {"9 again", [&] { QTest::keyClick(edit, '9'); }, "57", "599"},
        {"0 over a selection of the full text",
         [&] {
             QTest::keyClick(edit, Qt::Key_Home, Qt::ShiftModifier);
             QTest::keyClick(edit, '0');
         },
         "48", "599"},
        {"Backspace removes the selection", [&] { QTest::keyClick(edit, Qt::Key_Backspace); }, "8",
         ""},
        {"3 into the emptied edit", [&] { QTest::keyClick(edit, '3'); }, "51", "3"},
    };
    for (const Step& step : steps) {
        step.key();
        QVERIFY2(form.panelStatusBar->panelText(3) == step.panel, step.what);
        QVERIFY2(form.defaultRstEdit->text() == step.text, step.what);
    }
    for (int panel = 0; panel < 3; ++panel) {
        QCOMPARE(form.panelStatusBar->panelText(panel), std::string());
    }
}

void StationSettingsTest::rstFilterDiscardsControlKeys() {
    FormHarness harness;
    harness.show();
    MainWindow& form = *harness.form;
    testing::ClickTab(form.tabs, 1);
    QTest::mouseClick(form.defaultRstEdit, Qt::LeftButton);
    QTRY_VERIFY(form.defaultRstEdit->hasFocus());
    QSignalSpy entered(form.defaultRstEdit, &QLineEdit::returnPressed);
    QApplication::clipboard()->setText(QStringLiteral("12"));

    const std::pair<std::function<void()>, const char*> keys[] = {
        {[&] { QTest::keyClick(form.defaultRstEdit, Qt::Key_Return); }, "13"},
        {[&] { QTest::keyClick(form.defaultRstEdit, Qt::Key_Enter, Qt::KeypadModifier); }, "13"},
        {[&] { QTest::keyClick(form.defaultRstEdit, Qt::Key_Escape); }, "27"},
        {[&] { ControlKey(form.defaultRstEdit, Qt::Key_A); }, "1"},
        {[&] { ControlKey(form.defaultRstEdit, Qt::Key_V); }, "22"},
    };
    for (const auto& [key, panel] : keys) {
        key();
        QCOMPARE(form.panelStatusBar->panelText(3), std::string(panel));
        QCOMPARE(form.defaultRstEdit->text(), std::string("599"));
    }
    QCOMPARE(entered.count(), 0);
    QVERIFY(!form.defaultRstEdit->hasSelectedText());  // Ctrl+A did not select either
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("12"));  // nor Ctrl+V paste
}

void StationSettingsTest::tabOrderOfTheLogInputTab() {
    FormHarness harness;
    harness.show();
    MainWindow& form = *harness.form;
    testing::ClickTab(form.tabs, 1);
    QTest::mouseClick(form.defaultRstEdit, Qt::LeftButton);
    QTRY_VERIFY(form.defaultRstEdit->hasFocus());
    testing::KeyAtFocus(Qt::Key_Tab);
    QVERIFY(form.band80Button->hasFocus());  // the band button that is down
    testing::KeyAtFocus(Qt::Key_Tab);
    QVERIFY(form.autoUpdateBox->hasFocus());
    testing::KeyAtFocus(Qt::Key_Tab);
    QVERIFY(form.fastLoggingBox->hasFocus());
    testing::KeyAtFocus(Qt::Key_Tab);
    QVERIFY(form.loggingWindowBox->hasFocus());
    testing::KeyAtFocus(Qt::Key_Space);  // shows the logging window
    QTRY_VERIFY(form.loggingPanel->isVisible());
    testing::KeyAtFocus(Qt::Key_Tab);
    QVERIFY(form.callEdit->hasFocus());
    testing::KeyAtFocus(Qt::Key_Tab);
    QVERIFY(form.exchangeEdit->hasFocus());
    testing::KeyAtFocus(Qt::Key_Tab);
    QVERIFY(form.timeEdit->hasFocus());  // times are typed by hand at start
    testing::KeyAtFocus(Qt::Key_Tab);
    QVERIFY(form.timeModeSwitch->hasFocus());

    QTest::mouseClick(form.defaultRstEdit, Qt::LeftButton);
    testing::KeyAtFocus(Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(form.qsoGrid->hasFocus());
}

int RunStationSettingsTest(int argc, char** argv) {
    StationSettingsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "StationSettingsTest.moc"

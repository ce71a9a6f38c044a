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

#include "../support/Controls.h"
#include "../support/FormHarness.h"
#include "../support/Printers.h"
#include "../support/WindowActions.h"
#include "log/core/StationLists.h"
#include "platform/ComboBox.h"
#include "platform/Edit.h"
#include "platform/StatusBar.h"
#include "platform/StringGrid.h"

using lumivex::testing::Control;

using namespace lumivex;
using lumivex::testing::FormHarness;

namespace {

// Types the callsign into its edit and leaves it, as the operator does before a contest.
void EnterCallsign(MainWindow& form, const char* typed) {
    // The click alone does not guarantee focus, so the test waits for it; End then puts the caret
    // after any text already in the edit, so a second call appends to the callsign
    // (leavingTheCallsignProposesTheName adds "/m" to "oh2abc" this way). The edit keeps the focus
    // afterwards, and leaving it is up to the caller.
    QTest::mouseClick(Control<Edit>(form, "CallsignEdit"), Qt::LeftButton);
    QTRY_VERIFY(Control<Edit>(form, "CallsignEdit")->hasFocus());
    QTest::keyClick(Control<Edit>(form, "CallsignEdit"), Qt::Key_End);
    // Typed in lower case on purpose: the checks read the callsign back in upper case, e.g.
    // "oh2abc/p" as "OH2ABC/P".
    testing::TypeAtFocus(QString::fromLatin1(typed));
}

// Replaces the default RST by hand, through the keys of its edit.
void TypeRst(MainWindow& form, const char* digits) {
    // The RST edit lives on page 1 of the tab control and must be shown before it can be clicked.
    testing::ClickTab(Control<QTabWidget>(form, "PageControl1"), 1);
    QTest::mouseClick(Control<Edit>(form, "RSTEdit"), Qt::LeftButton);
    QTRY_VERIFY(Control<Edit>(form, "RSTEdit")->hasFocus());
    QTest::keyClick(Control<Edit>(form, "RSTEdit"), Qt::Key_End);
    // Three Backspaces clear a default RST of up to three digits, such as "599", from the caret at
    // the end.
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(Control<Edit>(form, "RSTEdit"), Qt::Key_Backspace);
    }
    QTest::keyClicks(Control<Edit>(form, "RSTEdit"), digits);
    // Digits pass the edit's filter unchanged, so the edit holds exactly what was typed before any
    // contest is picked.
    QCOMPARE(Control<Edit>(form, "RSTEdit")->text(), std::string(digits));
    // Back to page 0, where the callsign edit and the contest box are, so callers can use them at
    // once.
    testing::ClickTab(Control<QTabWidget>(form, "PageControl1"), 0);
}

// Ctrl with a letter, with the control character that the keyboard types for it.
void ControlKey(QWidget* widget, Qt::Key letter) {
    // Worked example: Qt::Key_A is 0x41, so Ctrl+A gives 0x41 - 0x41 + 1 = 1 and Ctrl+V gives 0x56
    // - 0x41 + 1 = 22. These are the codes that rstFilterDiscardsControlKeys expects in the status
    // panel.
    const QChar control(static_cast<char16_t>(letter - Qt::Key_A + 1));
    // The control character goes in as the event's text, so the edit sees the same text that a
    // real Ctrl chord would carry, not only the key code.
    QTest::sendKeyEvent(QTest::Click, widget, letter, QString(control), Qt::ControlModifier);
}

}  // namespace

// Each slot builds and shows its own FormHarness, so no window state carries over from one test to
// the next.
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

// One row per contest item, named after the item's text. A PH item expects RST "59" and an "_SSB"
// file name, a CW item "599" and "_CW". For example, item 1 is PH, so its row expects "59" and
// "OH2ABC_P_SSB.log", with the slash of "oh2abc/p" turned into an underscore.
void StationSettingsTest::pickingAContest_data() {
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<std::string>("rst");
    QTest::addColumn<std::string>("fileName");
    const char* const modes[] = {"CW", "PH", "CW", "CW", "PH", "PH", "CW", "CW", "PH", "CW", "PH"};
    // The count of 11 has to match both the modes array and the entries of ContestItems(), which
    // is indexed by the same number.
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
    // The RST is typed by hand first, so the check below shows that the pick overwrites it. The
    // callsign is entered before the pick so the proposed name can combine both.
    TypeRst(form, "57");
    EnterCallsign(form, "oh2abc/p");
    testing::PickItem(Control<ComboBox>(form, "ContestComboBox"), item);

    QCOMPARE(Control<ComboBox>(form, "ContestComboBox")->itemIndex(), item);
    QCOMPARE(Control<ComboBox>(form, "ContestComboBox")->text(),
             ContestItems()[static_cast<std::size_t>(item)]);
    QCOMPARE(Control<Edit>(form, "CallsignEdit")->text(), std::string("OH2ABC/P"));
    QCOMPARE(Control<QLabel>(form, "ModeLabel")->text(), mode);
    QCOMPARE(Control<Edit>(form, "RSTEdit")->text(), rst);  // the hand-typed 57 is replaced
    QCOMPARE(testing::ProposedSaveName(form), fileName);
    // Beyond the visible results, the run must have left nothing in the harness's error list.
    QVERIFY(harness.errors.empty());
}

void StationSettingsTest::pickingWithTheKeyboard() {
    FormHarness harness;
    harness.show();
    MainWindow& form = *harness.form;
    // Key clicks only reach the box once it actually holds the focus, hence the wait.
    Control<ComboBox>(form, "ContestComboBox")->setFocus();
    QTRY_VERIFY(Control<ComboBox>(form, "ContestComboBox")->hasFocus());

    // The window starts on item 0, so one Down on the closed box moves to item 1 and applies its
    // settings at once. With no callsign yet, the name starts with the underscore.
    QTest::keyClick(Control<ComboBox>(form, "ContestComboBox"), Qt::Key_Down);  // item 1, SSB
    QCOMPARE(Control<ComboBox>(form, "ContestComboBox")->itemIndex(), 1);
    QCOMPARE(Control<QLabel>(form, "ModeLabel")->text(), QStringLiteral("PH"));
    QCOMPARE(Control<Edit>(form, "RSTEdit")->text(), std::string("59"));
    QCOMPARE(testing::ProposedSaveName(form), std::string("_SSB.log"));  // no callsign yet

    // Alt+Down opens the drop-down list; from then on keys go to the list's view, and Return there
    // confirms item 2. This path must update the mode, RST and name just like the closed-box path.
    QTest::keyClick(Control<ComboBox>(form, "ContestComboBox"), Qt::Key_Down, Qt::AltModifier);
    QTRY_VERIFY(Control<ComboBox>(form, "ContestComboBox")->view()->isVisible());
    QTest::keyClick(Control<ComboBox>(form, "ContestComboBox")->view(), Qt::Key_Down);
    QTest::keyClick(Control<ComboBox>(form, "ContestComboBox")->view(), Qt::Key_Return);
    QCOMPARE(Control<ComboBox>(form, "ContestComboBox")->itemIndex(), 2);
    QCOMPARE(Control<QLabel>(form, "ModeLabel")->text(), QStringLiteral("CW"));
    QCOMPARE(Control<Edit>(form, "RSTEdit")->text(), std::string("599"));
    QCOMPARE(testing::ProposedSaveName(form), std::string("_CW.log"));
}

void StationSettingsTest::typingAContestName() {
    FormHarness harness;
    harness.show();
    MainWindow& form = *harness.form;
    EnterCallsign(form, "oh2abc");
    testing::PickItem(Control<ComboBox>(form, "ContestComboBox"), 10);  // "NRAU SSB "
    QCOMPARE(Control<QLabel>(form, "ModeLabel")->text(), QStringLiteral("PH"));
    // A lone "5" is typed so the check after the typed name shows the RST reset to "59", the
    // default for the mode kept from the last pick.
    TypeRst(form, "5");

    Control<ComboBox>(form, "ContestComboBox")->setFocus();
    Control<ComboBox>(form, "ContestComboBox")->lineEdit()->selectAll();
    testing::TypeAtFocus(QStringLiteral("OH-QSO"));
    // Index -1 means the text matches no item.
    QCOMPARE(Control<ComboBox>(form, "ContestComboBox")->itemIndex(), -1);
    QCOMPARE(Control<ComboBox>(form, "ContestComboBox")->text(), std::string("OH-QSO"));
    QCOMPARE(Control<QLabel>(form, "ModeLabel")->text(),
             QStringLiteral("PH"));                                       // kept from the last pick
    QCOMPARE(Control<Edit>(form, "RSTEdit")->text(), std::string("59"));  // reset all the same
    QCOMPARE(testing::ProposedSaveName(form), std::string("OH2ABC_SSB.log"));

    // Enter after a typed name keeps it as typed, even when it matches an item but for case.
    Control<ComboBox>(form, "ContestComboBox")->lineEdit()->selectAll();
    // "nrau cw" equals item 9's text except for case. Confirming it with Return still selects
    // nothing, so the mode stays PH instead of turning CW.
    testing::TypeAtFocus(QStringLiteral("nrau cw"));
    testing::KeyAtFocus(Qt::Key_Return);
    QCOMPARE(Control<ComboBox>(form, "ContestComboBox")->text(), std::string("nrau cw"));
    QCOMPARE(Control<ComboBox>(form, "ContestComboBox")->itemIndex(), -1);
    QCOMPARE(Control<QLabel>(form, "ModeLabel")->text(), QStringLiteral("PH"));

    // After the pick the focus stays on the box, so the selectAll and the typed "X" below go to
    // its line edit. The mode, RST and name that follow come from item 9's CW.
    testing::PickItem(Control<ComboBox>(form, "ContestComboBox"), 9);  // "NRAU CW"
    QVERIFY(Control<ComboBox>(form, "ContestComboBox")->hasFocus());
    Control<ComboBox>(form, "ContestComboBox")->lineEdit()->selectAll();
    testing::TypeAtFocus(QStringLiteral("X"));
    QCOMPARE(Control<QLabel>(form, "ModeLabel")->text(), QStringLiteral("CW"));
    QCOMPARE(Control<Edit>(form, "RSTEdit")->text(), std::string("599"));
    QCOMPARE(testing::ProposedSaveName(form), std::string("OH2ABC_CW.log"));
}

// The start shows "CCF-JOULU-SPRINT CW" and sets CW. Typing "X" after it still resets the
// hand-typed "5" to "599", the CW default, while the mode and name stay as the start set them.
void StationSettingsTest::typingAContestNameBeforeAnyPick() {
    FormHarness harness;
    harness.show();
    MainWindow& form = *harness.form;
    TypeRst(form, "5");
    Control<ComboBox>(form, "ContestComboBox")->setFocus();
    QTest::keyClick(Control<ComboBox>(form, "ContestComboBox"), Qt::Key_End);
    testing::TypeAtFocus(QStringLiteral("X"));
    QCOMPARE(Control<ComboBox>(form, "ContestComboBox")->text(),
             std::string("CCF-JOULU-SPRINT CWX"));
    // What the start set for the contest shown stays: typing picks nothing.
    QCOMPARE(Control<QLabel>(form, "ModeLabel")->text(), QStringLiteral("CW"));
    QCOMPARE(Control<Edit>(form, "RSTEdit")->text(), std::string("599"));
    QCOMPARE(testing::ProposedSaveName(form), std::string("_CW.log"));
}

void StationSettingsTest::leavingTheCallsignProposesTheName() {
    FormHarness harness;
    harness.show();
    MainWindow& form = *harness.form;
    EnterCallsign(form, "oh2abc");
    // Typing alone does not touch the proposed name; only the edit losing focus does, which the
    // Tab below causes.
    QCOMPARE(testing::ProposedSaveName(form),
             std::string("_CW.log"));  // the start's, not while typing
    testing::KeyAtFocus(Qt::Key_Tab);
    QCOMPARE(testing::ProposedSaveName(form), std::string("OH2ABC_CW.log"));

    testing::PickItem(Control<ComboBox>(form, "ContestComboBox"), 1);
    QCOMPARE(testing::ProposedSaveName(form), std::string("OH2ABC_SSB.log"));
    // Item 0 brings back CW, so the expected name below ends in "_CW". The "/m" is appended to
    // OH2ABC, giving OH2ABC/M and "OH2ABC_M_CW.log".
    testing::PickItem(Control<ComboBox>(form, "ContestComboBox"), 0);
    EnterCallsign(form, "/m");
    QTest::mouseClick(Control<Edit>(form, "NameEdit"),
                      Qt::LeftButton);  // the focus leaves by the mouse
    QCOMPARE(testing::ProposedSaveName(form), std::string("OH2ABC_M_CW.log"));

    // An empty string only focuses the edit and puts the caret at the end; the select-all and
    // Delete then empty it.
    EnterCallsign(form, "");
    Control<Edit>(form, "CallsignEdit")->selectAll();
    QTest::keyClick(Control<Edit>(form, "CallsignEdit"), Qt::Key_Delete);
    testing::ClickTab(Control<QTabWidget>(form, "PageControl1"),
                      1);  // the edit's tab is hidden, the focus leaves
    // An empty callsign proposes just the contest part again.
    QCOMPARE(testing::ProposedSaveName(form), std::string("_CW.log"));
}

void StationSettingsTest::settingFromCodeRaisesNoChange() {
    FormHarness harness;
    harness.show();
    MainWindow& form = *harness.form;
    // Calls made from code, unlike picks and typing, leave the mode, RST and proposed name as they
    // were.
    Control<ComboBox>(form, "ContestComboBox")->setItemIndex(10);
    Control<ComboBox>(form, "ContestComboBox")->setText("NRAU SSB ");
    Control<ComboBox>(form, "ContestComboBox")->setText("MY CONTEST");
    Control<ComboBox>(form, "MSGBox1")->setItemIndex(3);
    Control<ComboBox>(form, "CategoryComboBox")->setItemIndex(4);
    // Still what the start set for the first contest (NRAU SSB would be PH, 59, _SSB).
    QCOMPARE(Control<QLabel>(form, "ModeLabel")->text(), QStringLiteral("CW"));
    QCOMPARE(Control<Edit>(form, "RSTEdit")->text(), std::string("599"));
    QCOMPARE(testing::ProposedSaveName(form), std::string("_CW.log"));
    QCOMPARE(Control<ComboBox>(form, "MSGBox1")->text(), std::string("PP Pohjois-Pohjanmaa"));
    QCOMPARE(Control<ComboBox>(form, "CategoryComboBox")->text(), std::string("MULTI-OP HIGH"));
}

// For every key, panel 3 of the status bar shows its character code in decimal, for example '9' as
// 57, Backspace as 8 and "ä" as 228, whether or not the edit keeps the character.
void StationSettingsTest::rstFilterAndStatusPanel() {
    FormHarness harness;
    harness.show();
    MainWindow& form = *harness.form;
    testing::ClickTab(Control<QTabWidget>(form, "PageControl1"), 1);
    QTest::mouseClick(Control<Edit>(form, "RSTEdit"), Qt::LeftButton);
    QTRY_VERIFY(Control<Edit>(form, "RSTEdit")->hasFocus());
    QTest::keyClick(Control<Edit>(form, "RSTEdit"), Qt::Key_End);

    // what is the failure message, key performs the key stroke, panel is the expected panel-3
    // text, and text is the expected content of the edit.
    struct Step {
        const char* what;
        std::function<void()> key;
        const char* panel;
        const char* text;
    };
    Edit* edit = Control<Edit>(form, "RSTEdit");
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
             // Shift+Home selects all three digits. The row after this one expects the 0 to change
             // nothing and the selection to stay, since one Backspace then empties the whole edit.
             QTest::keyClick(edit, Qt::Key_Home, Qt::ShiftModifier);
             QTest::keyClick(edit, '0');
         },
         "48", "599"},
        {"Backspace removes the selection", [&] { QTest::keyClick(edit, Qt::Key_Backspace); }, "8",
         ""},
        {"3 into the emptied edit", [&] { QTest::keyClick(edit, '3'); }, "51", "3"},
    };
    // QVERIFY2 lets a failure name its step by what, which QCOMPARE cannot do.
    for (const Step& step : steps) {
        step.key();
        QVERIFY2(Control<lumivex::PanelStatusBar>(form, "StatusBar1")->panelText(3) == step.panel,
                 step.what);
        QVERIFY2(Control<Edit>(form, "RSTEdit")->text() == step.text, step.what);
    }
    // The key codes go to panel 3 only; panels 0 to 2 stay empty throughout.
    for (int panel = 0; panel < 3; ++panel) {
        QCOMPARE(Control<lumivex::PanelStatusBar>(form, "StatusBar1")->panelText(panel),
                 std::string());
    }
}

void StationSettingsTest::rstFilterDiscardsControlKeys() {
    FormHarness harness;
    harness.show();
    MainWindow& form = *harness.form;
    testing::ClickTab(Control<QTabWidget>(form, "PageControl1"), 1);
    QTest::mouseClick(Control<Edit>(form, "RSTEdit"), Qt::LeftButton);
    QTRY_VERIFY(Control<Edit>(form, "RSTEdit")->hasFocus());
    // A count of zero at the end shows that Return and Enter never reached the edit's own
    // returnPressed handling.
    QSignalSpy entered(Control<Edit>(form, "RSTEdit"), &QLineEdit::returnPressed);
    // "12" is all digits and would pass the filter, so a working paste would show up as a change
    // to the text.
    QApplication::clipboard()->setText(QStringLiteral("12"));

    const std::pair<std::function<void()>, const char*> keys[] = {
        {[&] { QTest::keyClick(Control<Edit>(form, "RSTEdit"), Qt::Key_Return); }, "13"},
        {[&] {
             QTest::keyClick(Control<Edit>(form, "RSTEdit"), Qt::Key_Enter, Qt::KeypadModifier);
         },
         "13"},
        {[&] { QTest::keyClick(Control<Edit>(form, "RSTEdit"), Qt::Key_Escape); }, "27"},
        {[&] { ControlKey(Control<Edit>(form, "RSTEdit"), Qt::Key_A); }, "1"},
        {[&] { ControlKey(Control<Edit>(form, "RSTEdit"), Qt::Key_V); }, "22"},
    };
    // Each key shows its code (13, 13, 27, 1, 22) and leaves the default "599" as it is.
    for (const auto& [key, panel] : keys) {
        key();
        QCOMPARE(Control<lumivex::PanelStatusBar>(form, "StatusBar1")->panelText(3),
                 std::string(panel));
        QCOMPARE(Control<Edit>(form, "RSTEdit")->text(), std::string("599"));
    }
    QCOMPARE(entered.count(), 0);
    QVERIFY(!Control<Edit>(form, "RSTEdit")->hasSelectedText());  // Ctrl+A did not select either
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("12"));  // nor Ctrl+V paste
}

void StationSettingsTest::tabOrderOfTheLogInputTab() {
    FormHarness harness;
    harness.show();
    MainWindow& form = *harness.form;
    testing::ClickTab(Control<QTabWidget>(form, "PageControl1"), 1);
    QTest::mouseClick(Control<Edit>(form, "RSTEdit"), Qt::LeftButton);
    QTRY_VERIFY(Control<Edit>(form, "RSTEdit")->hasFocus());
    testing::KeyAtFocus(Qt::Key_Tab);
    // Tab from the RST edit goes to the band button that is currently down, not to the first
    // button of the row.
    QVERIFY(Control<QToolButton>(form, "BandSP1")->hasFocus());  // the band button that is down
    testing::KeyAtFocus(Qt::Key_Tab);
    QVERIFY(Control<QCheckBox>(form, "AUCB")->hasFocus());
    testing::KeyAtFocus(Qt::Key_Tab);
    QVERIFY(Control<QCheckBox>(form, "FLCB")->hasFocus());
    testing::KeyAtFocus(Qt::Key_Tab);
    QVERIFY(Control<QCheckBox>(form, "CBLogon")->hasFocus());
    // The logging group box is hidden until this checkbox is set, and its edits only join the tab
    // chain once it is visible.
    testing::KeyAtFocus(Qt::Key_Space);  // shows the logging window
    QTRY_VERIFY(Control<QGroupBox>(form, "GroupBox1")->isVisible());
    testing::KeyAtFocus(Qt::Key_Tab);
    QVERIFY(Control<Edit>(form, "CallEdit")->hasFocus());
    testing::KeyAtFocus(Qt::Key_Tab);
    QVERIFY(Control<Edit>(form, "MsgEdit")->hasFocus());
    testing::KeyAtFocus(Qt::Key_Tab);
    QVERIFY(Control<Edit>(form, "TimeEdit")->hasFocus());  // times are typed by hand at start
    testing::KeyAtFocus(Qt::Key_Tab);
    QVERIFY(Control<QToolButton>(form, "Label13")->hasFocus());

    // Shift+Tab from the RST edit reaches the grid, so the grid comes right before the RST edit in
    // the chain.
    QTest::mouseClick(Control<Edit>(form, "RSTEdit"), Qt::LeftButton);
    testing::KeyAtFocus(Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(Control<StringGrid>(form, "SG1")->hasFocus());
}

// The shared main calls this with its own argv; qExec returns the number of failed test functions,
// which the runner adds up over all classes.
int RunStationSettingsTest(int argc, char** argv) {
    StationSettingsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "StationSettingsTest.moc"

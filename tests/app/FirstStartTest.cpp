// The first start without a backup: every control, caption, item and initial value, and the
// order in which the Tab key walks the "Data input" tab.
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "../support/Controls.h"
#include "../support/FormHarness.h"
#include "../support/Printers.h"
#include "../support/WindowActions.h"
#include "app/AboutBox.h"
#include "log/core/StationLists.h"
#include "platform/ComboBox.h"
#include "platform/Edit.h"
#include "platform/LineList.h"
#include "platform/MaskEdit.h"
#include "platform/Memo.h"
#include "platform/MenuItem.h"
#include "platform/StatusBar.h"
#include "platform/StringGrid.h"

using lumivex::testing::Control;

using namespace lumivex;
using lumivex::testing::FormHarness;

namespace {

std::vector<std::string> ItemsOf(const ComboBox* box) {
    std::vector<std::string> items;
    for (int i = 0; i < box->itemCount(); ++i) {
        items.push_back(box->item(i));
    }
    return items;
}

// A menu caption as shown, without the "&" that marks its mnemonic.
QString Shown(const QAction* action) {
    return action->text().remove(QLatin1Char('&'));
}

// Menu captions in order; a separator reads "-".
QStringList CaptionsOf(const QMenu* menu) {
    QStringList captions;
    for (const QAction* action : menu->actions()) {
        captions << (action->isSeparator() ? QStringLiteral("-") : Shown(action));
    }
    return captions;
}

}  // namespace

class FirstStartTest : public QObject {
    Q_OBJECT
  private slots:
    void windowsAndTabs();
    void stationFieldsAndSettings();
    void logInputControls();
    void everyControlFitsItsTab();
    void gridShowsOneNumberedRow();
    void emptyLogScoreAndStatusBar();
    void menus();
    void labelCaptions();
    void tabOrderOfTheDataInputTab();
};

void FirstStartTest::windowsAndTabs() {
    FormHarness harness;
    harness.show();
    MainWindow& form = *harness.form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Tenvik Lumivex  V0.50 beta"));
    QCOMPARE(form.tabs->count(), 4);
    const QStringList tabs = {"Data input", "Log input", "Cabrillo log", "Score"};
    for (int i = 0; i < tabs.size(); ++i) {
        QCOMPARE(form.tabs->tabText(i), tabs[i]);
    }
    QCOMPARE(form.tabs->currentIndex(), 0);
    QVERIFY(form.stationPage->isVisible());

    QVERIFY(form.aboutBox);
    QVERIFY(!form.aboutBox->isVisible());
    QCOMPARE(form.aboutBox->windowTitle(), QStringLiteral("About Tenvik input"));
    for (const QLabel* credit : {form.aboutBox->noteLabel, form.aboutBox->versionLabel}) {
        QVERIFY(!credit->text().isEmpty());
        QVERIFY2(credit->sizeHint().width() <= credit->width(), "the text is not cut off");
    }
    QVERIFY(harness.errors.empty());
    QVERIFY(!QFile::exists(harness.path("Bak.log")));  // nothing written before a close
}

void FirstStartTest::stationFieldsAndSettings() {
    FormHarness harness;
    harness.show();
    MainWindow& form = *harness.form;
    QCOMPARE(form.contestBox->itemIndex(), 0);
    QCOMPARE(form.contestBox->text(), std::string("CCF-JOULU-SPRINT CW"));
    QCOMPARE(ItemsOf(form.contestBox), ContestItems());
    QVERIFY(form.contestBox->isEditable());
    QCOMPARE(form.contestBox->maxVisibleItems(), 12);

    QCOMPARE(form.categoryBox->itemIndex(), 0);
    QCOMPARE(form.categoryBox->text(), std::string("SINGLE-OP HIGH"));
    QCOMPARE(ItemsOf(form.categoryBox), CategoryItems());
    QVERIFY(!form.categoryBox->isEditable());

    QCOMPARE(form.ownRegionBox->itemIndex(), -1);
    QCOMPARE(form.ownRegionBox->text(), std::string());
    QCOMPARE(ItemsOf(form.ownRegionBox), RegionItems());
    QVERIFY(form.ownRegionBox->isEditable());
    QCOMPARE(form.ownRegionBox->maxVisibleItems(), 12);

    for (const Edit* edit :
         {form.callsignEdit, form.operatorsEdit, form.nameEdit, form.addressEdit1,
          form.addressEdit2, form.addressEdit3, form.emailEdit}) {
        QCOMPARE(edit->text(), std::string());
    }
    QCOMPARE(form.soapboxMemo->lines(), std::vector<std::string>{std::string()});
    QCOMPARE(form.dateEdit->text(), std::string("2017-09-23"));
    QCOMPARE(form.dateEdit->displayText(), QStringLiteral("2017-09-23"));

    // The contest shown counts as picked: its mode, report and proposed name.
    QCOMPARE(form.modeLabel->text(), QStringLiteral("CW"));
    QCOMPARE(form.defaultRstEdit->text(), std::string("599"));
    QCOMPARE(form.saveFileName, std::string("_CW.log"));
    // The log document holds what the fields show, the mode of the contest shown among them;
    // the command line starts from the same.
    QCOMPARE(form.session.log().station().mode, std::string("CW"));
    QVERIFY(form.session.log().station() == StationAtStart());
}

void FirstStartTest::logInputControls() {
    const QDate startedOn = QDateTime::currentDateTimeUtc().date();
    FormHarness harness;
    harness.show();
    MainWindow& form = *harness.form;
    testing::ClickTab(form.tabs, 1);
    QTRY_VERIFY(form.qsoGrid->isVisible());

    QCOMPARE(form.band80Button->text(), QStringLiteral("80"));
    QCOMPARE(form.band40Button->text(), QStringLiteral("40"));
    QVERIFY(form.band80Button->isChecked());
    QVERIFY(!form.band40Button->isChecked());
    QTest::mouseClick(form.band80Button, Qt::LeftButton);  // the down button stays down
    QVERIFY(form.band80Button->isChecked());
    QTest::mouseClick(form.band40Button, Qt::LeftButton);
    QVERIFY(form.band40Button->isChecked());
    QVERIFY(!form.band80Button->isChecked());

    const std::pair<QCheckBox*, QString> boxes[] = {{form.autoUpdateBox, "AutoUpdate"},
                                                    {form.fastLoggingBox, "FastLogging"},
                                                    {form.loggingWindowBox, "Logging Window"}};
    for (const auto& [box, caption] : boxes) {
        QCOMPARE(box->text(), caption);
        QVERIFY(!box->isChecked());
        QVERIFY(box->isVisible());
    }
    QVERIFY(!form.loggingPanel->isVisible());
    QCOMPARE(form.loggingPanel->title(), QStringLiteral("Logging Window"));
    QCOMPARE(form.callEdit->text(), std::string());
    QCOMPARE(form.exchangeEdit->text(), std::string());
    QCOMPARE(form.timeEdit->text(), std::string("0000"));
    QCOMPARE(form.timeModeSwitch->text(), QStringLiteral("Manual Time"));
    QVERIFY(!form.timeModeSwitch->isChecked());
    // Today, in UTC; the dates around the start, should it fall on midnight.
    const QDate picked = Control<QDateEdit>(form, "DateTimePicker")->date();
    QVERIFY2(picked == startedOn || picked == QDateTime::currentDateTimeUtc().date(),
             qPrintable(picked.toString(Qt::ISODate)));

    // "Default RST", its edit and the mode caption stand side by side, none over the next.
    const QLabel* rstLabel = harness.child<QLabel>("RSTLabelx");
    QVERIFY(rstLabel->geometry().right() < form.defaultRstEdit->geometry().left());
    QVERIFY(form.defaultRstEdit->geometry().right() < form.modeLabel->geometry().left());
}

void FirstStartTest::everyControlFitsItsTab() {
    FormHarness harness;
    harness.show();
    MainWindow& form = *harness.form;
    for (int tab = 0; tab < form.tabs->count(); ++tab) {
        testing::ClickTab(form.tabs, tab);
        QWidget* sheet = form.tabs->widget(tab);
        QTRY_VERIFY(sheet->isVisible());
        for (const QWidget* control : sheet->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (control->isVisible()) {
                QVERIFY2(sheet->rect().contains(control->geometry()),
                         qPrintable(control->objectName()));
            }
        }
    }
}

void FirstStartTest::gridShowsOneNumberedRow() {
    FormHarness harness;
    harness.show();
    MainWindow& form = *harness.form;
    const QStringList headers = {"#",   "F kHz",       "Time", "RST", "TNr",
                                 "MSG", "Call Worked", "RST",  "RNr", "RMSG"};
    // The eleventh caption, "Date", shows only with the QSOs' own dates.
    QCOMPARE(form.gridHeader->count(), 11);
    QVERIFY(form.gridHeader->isSectionHidden(10));
    for (int column = 0; column < headers.size(); ++column) {
        QCOMPARE(form.gridHeader->model()->headerData(column, Qt::Horizontal).toString(),
                 headers[column]);
    }
    QVERIFY(!form.gridHeader->sectionsMovable());

    const QAbstractItemModel* shown = form.qsoGrid->model();
    QCOMPARE(shown->rowCount(), 1);
    QCOMPARE(shown->columnCount(), 10);
    QCOMPARE(shown->index(0, 0).data().toString(), QStringLiteral("1"));
    for (int row = 1; row <= 4; ++row) {  // stored for rows not yet shown
        QCOMPARE(form.qsoGrid->cells().cell(0, row), std::to_string(row + 1));
    }
    QCOMPARE(form.qsoGrid->cells().cell(0, 5), std::string());
    QCOMPARE(form.qsoGrid->cells().column(), 1);
    QCOMPARE(form.qsoGrid->cells().row(), 0);
}

void FirstStartTest::emptyLogScoreAndStatusBar() {
    FormHarness harness;
    harness.show();
    MainWindow& form = *harness.form;
    QCOMPARE(Control<LineListBox>(form, "CabrilloListBox")->lines(),
             std::vector<std::string>{std::string()});
    QCOMPARE(Control<LineListBox>(form, "CabrilloListBox")->model()->rowCount(), 1);
    QCOMPARE(Control<Memo>(form, "ResultMemo")->lines(), std::vector<std::string>{std::string()});
    for (int panel = 0; panel < 4; ++panel) {
        QCOMPARE(form.panelStatusBar->panelText(panel), std::string());
    }
    QVERIFY(form.clockTimer->isActive());
    QCOMPARE(form.clockTimer->interval(), 1000);
}

void FirstStartTest::menus() {
    FormHarness harness;
    harness.show();
    MainWindow& form = *harness.form;
    const QList<QAction*> bar = form.menuBar()->actions();
    QCOMPARE(bar.size(), 5);
    const QStringList titles = {"File", "Edit", "Setup", "Check ", "Help"};
    const QStringList mnemonics = {"Alt+F", "Alt+E", "Alt+S", "Alt+C", "Alt+H"};
    for (int i = 0; i < titles.size(); ++i) {
        QCOMPARE(Shown(bar[i]), titles[i]);
        QCOMPARE(QKeySequence::mnemonic(bar[i]->text()).toString(), mnemonics[i]);
        QVERIFY(bar[i]->isEnabled());
    }
    QCOMPARE(CaptionsOf(bar[0]->menu()),
             QStringList({"New", "Open...", "-", "Save As...", "Export ADIF...", "-", "Exit"}));
    QCOMPARE(CaptionsOf(bar[1]->menu()),
             QStringList({"Undo", "Redo", "-", "Insert QSO", "Delete QSO", "-", "QSO Dates"}));
    QVERIFY(!form.undoAction->isEnabled() && !form.redoAction->isEnabled());
    QCOMPARE(CaptionsOf(bar[2]->menu()), QStringList({"Realtime", "Autosave", "UTC"}));
    QCOMPARE(CaptionsOf(bar[3]->menu()), QStringList({"Check Log..."}));
    QCOMPARE(CaptionsOf(bar[4]->menu()), QStringList({"-", "About..."}));
    QVERIFY(!form.realtimeItem->isChecked());
    QVERIFY(form.autosaveItem->isChecked());
    QVERIFY(form.utcItem->isChecked());

    // Each item has a mnemonic of its own in its menu; ten carry a shortcut, shown beside it.
    const QHash<QString, QString> shortcuts = {
        {"New", "Ctrl+N"},          {"Undo", "Ctrl+Z"},         {"Redo", "Ctrl+Shift+Z"},
        {"Insert QSO", "Ctrl+Ins"}, {"Delete QSO", "Ctrl+Del"}, {"Open...", "Ctrl+O"},
        {"Save As...", "Ctrl+S"},   {"Exit", "Ctrl+Q"},         {"About...", "F1"},
        {"Check Log...", "F7"}};
    for (const QAction* menu : bar) {
        QSet<QString> letters;
        for (const QAction* action : menu->menu()->actions()) {
            if (action->isSeparator()) {
                continue;
            }
            const QString mnemonic = QKeySequence::mnemonic(action->text()).toString();
            QVERIFY2(!mnemonic.isEmpty() && !letters.contains(mnemonic), qPrintable(Shown(action)));
            letters.insert(mnemonic);
            QCOMPARE(action->shortcut().toString(), shortcuts.value(Shown(action)));
        }
    }

    // A click on "Check " opens its menu.
    QMenuBar* menuBar = form.menuBar();
    QTest::mouseClick(menuBar, Qt::LeftButton, {}, menuBar->actionGeometry(bar[3]).center());
    QTRY_VERIFY(form.checkMenu->isVisible());
    form.checkMenu->close();
    QVERIFY(harness.errors.empty());
}

void FirstStartTest::labelCaptions() {
    FormHarness harness;
    const std::pair<const char*, const char*> labels[] = {
        {"Label1", "Callsign"}, {"Label6", "Operators"}, {"Label7", "Name"},
        {"Label8", "Address"},  {"Label9", "E-mail"},    {"Label12", "Soapbox"},
        {"Label2", "Contest"},  {"Label3", "Category"},  {"Label5", "Mult"},
        {"Label4", "Date "},    {"Label10", "Band"},     {"RSTLabelx", "Default RST"},
        {"ModeLabel", "CW"}};  // the mode of the contest shown at start
    for (const auto& [name, caption] : labels) {
        const QLabel* label = harness.child<QLabel>(name);
        QVERIFY2(label, name);
        QCOMPARE(label->text(), QString::fromLatin1(caption));
    }
}

void FirstStartTest::tabOrderOfTheDataInputTab() {
    FormHarness harness;
    harness.show();
    MainWindow& form = *harness.form;
    const std::vector<QWidget*> order = {form.callsignEdit, form.operatorsEdit, form.nameEdit,
                                         form.addressEdit1, form.addressEdit2,  form.addressEdit3,
                                         form.emailEdit,    form.soapboxMemo,   form.contestBox,
                                         form.categoryBox,  form.ownRegionBox,  form.dateEdit};
    form.callsignEdit->setFocus();
    QTRY_VERIFY(form.callsignEdit->hasFocus());
    for (std::size_t i = 1; i < order.size(); ++i) {
        testing::KeyAtFocus(Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        QVERIFY2(focus == order[i] || order[i]->isAncestorOf(focus),
                 qPrintable(QStringLiteral("after %1 came %2")
                                .arg(order[i - 1]->objectName(),
                                     focus ? focus->objectName() : QStringLiteral("nothing"))));
    }
    QCOMPARE(form.soapboxMemo->toPlainText(), QString());  // Tab left the memo untouched
}

int RunFirstStartTest(int argc, char** argv) {
    FirstStartTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "FirstStartTest.moc"

#include "app/Accessibility.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

#include "app/MainWindow.h"
#include "platform/AccessibleControls.h"
#include "platform/ComboBox.h"
#include "platform/Edit.h"
#include "platform/LineList.h"
#include "platform/MaskEdit.h"
#include "platform/Memo.h"
#include "platform/StatusBar.h"
#include "platform/StringGrid.h"

namespace lumivex {

namespace {

void Name(QWidget* control, const QString& name, const QString& description = {}) {
    control->setAccessibleName(name);
    if (!description.isEmpty()) {
        control->setAccessibleDescription(description);
    }
    // The text field of an editable combo box is an accessible object of its own.
    if (auto* box = qobject_cast<QComboBox*>(control); box && box->lineEdit()) {
        box->lineEdit()->setAccessibleName(name);
    }
}

// Ties the label to the control it captions; the control is named after the label's text
// unless a clearer name is given.
void Caption(MainWindow& form, const char* labelName, QWidget* control, QString name = {}) {
    auto* label = form.findChild<QLabel*>(QLatin1String(labelName));
    label->setBuddy(control);
    Name(control, name.isEmpty() ? label->text().trimmed() : name);
}

}  // namespace

void NameControlsForScreenReaders(MainWindow& form) {
    InstallAccessibleControls();
    Caption(form, "Label1", form.callsignEdit);
    Caption(form, "Label6", form.operatorsEdit);
    Caption(form, "Label7", form.nameEdit);
    Caption(form, "Label8", form.addressEdit1);
    const std::pair<QWidget*, int> addressLines[] = {
        {form.addressEdit1, 1}, {form.addressEdit2, 2}, {form.addressEdit3, 3}};
    for (const auto& [edit, line] : addressLines) {
        Name(edit, QStringLiteral("Address %1").arg(line),
             QStringLiteral("Address, line %1 of 3").arg(line));
    }
    Caption(form, "Label9", form.emailEdit);
    Caption(form, "Label12", form.soapboxMemo);
    Caption(form, "Label2", form.contestBox);
    Caption(form, "Label3", form.categoryBox);
    Caption(form, "Label5", form.ownRegionBox, QStringLiteral("Own region"));
    form.ownRegionBox->setAccessibleDescription(QStringLiteral("The station's own region"));
    Caption(form, "Label4", form.dateEdit);

    Name(form.gridHeader, QStringLiteral("Column captions"));
    Name(form.qsoGrid, QStringLiteral("QSOs"));
    Name(form.switchPanel, QStringLiteral("Band and logging options"));
    // The captions "80" and "40" say little when heard alone.
    Name(form.band80Button, QStringLiteral("80 m band"));
    Name(form.band40Button, QStringLiteral("40 m band"));
    Caption(form, "RSTLabelx", form.defaultRstEdit);
    form.modeLabel->setAccessibleDescription(QStringLiteral("Mode of the contest"));
    Name(form.callEdit, QStringLiteral("Call"));
    Name(form.exchangeEdit, QStringLiteral("Exchange"));
    Name(form.timeEdit, QStringLiteral("Time"));
    form.timeModeSwitch->setAccessibleDescription(
        QStringLiteral("Switches between times typed by hand and the clock's time"));

    Name(form.tabs, QStringLiteral("Pages"));
    for (int page = 0; page < form.tabs->count(); ++page) {
        Name(form.tabs->widget(page), form.tabs->tabText(page));
    }
    Name(form.panelStatusBar, QStringLiteral("Status"));
    static const std::pair<const char*, const char*> kPanels[] = {
        {"Exchange", "Exchange typed, or region of the loaded log"},
        {"Clock", "Clock time, UTC or local as set in Setup"},
        {"Time", "Clock time HHMM"},
        {"Key code", "Code of the last key typed into Default RST"},
    };
    for (int panel = 0; panel < 4; ++panel) {
        form.panelStatusBar->setPanelName(panel, QLatin1String(kPanels[panel].first),
                                          QLatin1String(kPanels[panel].second));
    }
}

}  // namespace lumivex

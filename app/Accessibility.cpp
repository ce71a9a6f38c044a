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

#include "app/Unit1.h"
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
void Caption(TForm1& form, const char* labelName, QWidget* control, QString name = {}) {
    auto* label = form.findChild<QLabel*>(QLatin1String(labelName));
    label->setBuddy(control);
    Name(control, name.isEmpty() ? label->text().trimmed() : name);
}

}  // namespace

void NameControlsForScreenReaders(TForm1& form) {
    InstallAccessibleControls();
    Caption(form, "Label1", form.CallsignEdit);
    Caption(form, "Label6", form.OperatorsEdit);
    Caption(form, "Label7", form.NameEdit);
    Caption(form, "Label8", form.AddressEdit1);
    const std::pair<QWidget*, int> addressLines[] = {
        {form.AddressEdit1, 1}, {form.AddressEdit2, 2}, {form.AddressEdit3, 3}};
    for (const auto& [edit, line] : addressLines) {
        Name(edit, QStringLiteral("Address %1").arg(line),
             QStringLiteral("Address, line %1 of 3").arg(line));
    }
    Caption(form, "Label9", form.EmailEdit);
    Caption(form, "Label12", form.SoapboxMemo);
    Caption(form, "Label2", form.ContestComboBox);
    Caption(form, "Label3", form.CategoryComboBox);
    Caption(form, "Label5", form.MSGBox1, QStringLiteral("Own region"));
    form.MSGBox1->setAccessibleDescription(QStringLiteral("The station's own region"));
    Caption(form, "Label4", form.DateEdit);

    Name(form.HeaderControl1, QStringLiteral("Column captions"));
    Name(form.SG1, QStringLiteral("QSOs"));
    Name(form.Panel1, QStringLiteral("Band and logging options"));
    // The captions "80" and "40" say little when heard alone.
    Name(form.BandSP1, QStringLiteral("80 m band"));
    Name(form.BandSB2, QStringLiteral("40 m band"));
    Caption(form, "RSTLabelx", form.RSTEdit);
    form.ModeLabel->setAccessibleDescription(QStringLiteral("Mode of the contest"));
    Name(form.CallEdit, QStringLiteral("Call"));
    Name(form.MsgEdit, QStringLiteral("Exchange"));
    Name(form.TimeEdit, QStringLiteral("Time"));
    form.Label13->setAccessibleDescription(
        QStringLiteral("Switches between times typed by hand and the clock's time"));

    Name(form.CabrilloListBox, QStringLiteral("Cabrillo log"));
    Name(form.ResultMemo, QStringLiteral("Score report"));
    Name(form.DateTimePicker, QStringLiteral("Real-time date"),
         QStringLiteral("The date that real-time mode puts into Date"));

    Name(form.PageControl1, QStringLiteral("Pages"));
    for (int page = 0; page < form.PageControl1->count(); ++page) {
        Name(form.PageControl1->widget(page), form.PageControl1->tabText(page));
    }
    Name(form.StatusBar1, QStringLiteral("Status"));
    static const std::pair<const char*, const char*> kPanels[] = {
        {"Exchange", "Exchange typed, or region of the loaded log"},
        {"Clock", "Clock time, UTC or local as set in Setup"},
        {"Time", "Clock time HHMM"},
        {"Key code", "Code of the last key typed into Default RST"},
    };
    for (int panel = 0; panel < 4; ++panel) {
        form.StatusBar1->setPanelName(panel, QLatin1String(kPanels[panel].first),
                                      QLatin1String(kPanels[panel].second));
    }
}

}  // namespace lumivex

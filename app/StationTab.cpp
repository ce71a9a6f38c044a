/*
 * Builds the station tab: each station field as a named control under its caption, laid out in
 * three columns of fixed widths, with a tab order and screen-reader names of its own. A
 * StationBinding, made last, carries every edit of these controls into the session's station data
 * and shows each change of that data back in them. Picking a contest adds what the binding cannot:
 * it writes the mode the contest implies together with the contest, and only then lets the window
 * follow through onContestPicked. Leaving the callsign only tells onCallsignLeft, and focusField
 * turns a StationField into the control to focus.
 */
#include "app/StationTab.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "app/StationBinding.h"
#include "app/core/LogSession.h"
#include "cabrillo/core/TagSearch.h"
#include "log/core/StationLists.h"
#include "log/core/StationRules.h"
#include "platform/ComboBox.h"
#include "platform/Edit.h"
#include "platform/ErrorReporter.h"
#include "platform/FormControls.h"
#include "platform/LayoutFont.h"
#include "platform/MaskEdit.h"
#include "platform/Memo.h"

namespace lumivex {

StationTab::StationTab(LogSession& session, QWidget* parent) : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("TabSheet1"));

    QWidget* tab = this;
    QLabel* callsignLabel = AddLabel(tab, "Label1", "Callsign");
    callsignEdit_ = AddEdit(tab, "CallsignEdit", true);
    QFont callFont = LayoutFont("Courier New", 16, QFont::Monospace);
    callFont.setBold(true);
    callsignEdit_->setFont(callFont);

    QLabel* operatorsLabel = AddLabel(tab, "Label6", "Operators");
    operatorsEdit_ = AddEdit(tab, "OperatorsEdit", true);
    QLabel* nameLabel = AddLabel(tab, "Label7", "Name");
    nameEdit_ = AddEdit(tab, "NameEdit");
    QLabel* addressLabel = AddLabel(tab, "Label8", "Address");
    addressEdit1_ = AddEdit(tab, "AddressEdit1");
    addressEdit2_ = AddEdit(tab, "AddressEdit2");
    addressEdit3_ = AddEdit(tab, "AddressEdit3");
    QLabel* emailLabel = AddLabel(tab, "Label9", "E-mail");
    emailEdit_ = AddEdit(tab, "EmailEdit");

    QLabel* soapboxLabel = AddLabel(tab, "Label12", "Soapbox");
    // Controls are created with the tab as parent, which deletes them along with it.
    soapboxMemo_ = Named(new Memo(tab), "SoapboxMemo");

    QLabel* contestLabel = AddLabel(tab, "Label2", "Contest");
    // Editable, so a contest outside the list can be typed.
    contestBox_ = Named(new ComboBox(ComboBox::Style::Editable, tab), "ContestComboBox");
    contestBox_->setMaxVisibleItems(12);
    contestBox_->setFont(LayoutFont("Myriad Pro", 12, QFont::SansSerif));
    contestBox_->setItems(ContestItems());

    QLabel* categoryLabel = AddLabel(tab, "Label3", "Category");
    // Only the listed categories can be chosen.
    categoryBox_ = Named(new ComboBox(ComboBox::Style::DropDownList, tab), "CategoryComboBox");
    categoryBox_->setItems(CategoryItems());

    QLabel* regionLabel = AddLabel(tab, "Label5", "Mult");
    ownRegionBox_ = Named(new ComboBox(ComboBox::Style::Editable, tab), "MSGBox1");
    ownRegionBox_->setMaxVisibleItems(12);
    ownRegionBox_->setItems(RegionItems());

    QLabel* dateLabel = AddLabel(tab, "Label4", "Date ");
    dateEdit_ = Named(new DateMaskEdit(tab), "DateEdit");
    dateEdit_->setFont(LayoutFont("MS Sans Serif", 13, QFont::SansSerif));

    // Rows without a caption sit directly under the row before, so the three address lines share
    // one caption. Each width goes through LayoutLength in layOut.
    layOut({{callsignLabel, callsignEdit_, 197},
            {contestLabel, contestBox_, 231},
            {categoryLabel, categoryBox_, 199},
            {regionLabel, ownRegionBox_, 199},
            {dateLabel, dateEdit_, 87}},
           {{operatorsLabel, operatorsEdit_, 121},
            {nameLabel, nameEdit_, 121},
            {addressLabel, addressEdit1_, 121},
            {nullptr, addressEdit2_, 121},
            {nullptr, addressEdit3_, 121},
            {emailLabel, emailEdit_, 121}},
           {soapboxLabel, soapboxMemo_, 257});

    // A header value comes back from the log whole up to this length, so the edits take no more.
    for (Edit* edit : {callsignEdit_, operatorsEdit_, nameEdit_, addressEdit1_, addressEdit2_,
                       addressEdit3_, emailEdit_}) {
        edit->setMaxLength(static_cast<int>(kMaxTagValueChars));
    }
    // The contest box's typed text is held to the same length.
    contestBox_->lineEdit()->setMaxLength(static_cast<int>(kMaxTagValueChars));

    // The keys move down the station column and the soapbox before they reach the contest column,
    // which differs from the order on screen.
    SetTabOrder({callsignEdit_, operatorsEdit_, nameEdit_, addressEdit1_, addressEdit2_,
                 addressEdit3_, emailEdit_, soapboxMemo_, contestBox_, categoryBox_, ownRegionBox_,
                 dateEdit_});

    CaptionForScreenReaders(callsignLabel, callsignEdit_);
    CaptionForScreenReaders(operatorsLabel, operatorsEdit_);
    CaptionForScreenReaders(nameLabel, nameEdit_);
    CaptionForScreenReaders(addressLabel, addressEdit1_);
    const std::pair<QWidget*, int> addressLines[] = {
        {addressEdit1_, 1}, {addressEdit2_, 2}, {addressEdit3_, 3}};
    // Each address line gets a name with its number, since lines two and three have no caption of
    // their own to read out.
    for (const auto& [edit, line] : addressLines) {
        NameForScreenReaders(edit, QStringLiteral("Address %1").arg(line),
                             QStringLiteral("Address, line %1 of 3").arg(line));
    }
    CaptionForScreenReaders(emailLabel, emailEdit_);
    CaptionForScreenReaders(soapboxLabel, soapboxMemo_);
    CaptionForScreenReaders(contestLabel, contestBox_);
    CaptionForScreenReaders(categoryLabel, categoryBox_);
    // The caption reads "Mult" on screen, but screen readers hear "Own region".
    CaptionForScreenReaders(regionLabel, ownRegionBox_, QStringLiteral("Own region"));
    ownRegionBox_->setAccessibleDescription(QStringLiteral("The station's own region"));
    CaptionForScreenReaders(dateLabel, dateEdit_);

    // Made after every control exists. Each bind shows the document's current station data in its
    // control at once.
    binding_ = std::make_unique<StationBinding>(session_, nullptr);
    binding_->bind(contestBox_, &StationData::contest);
    binding_->bind(callsignEdit_, &StationData::callsign);
    binding_->bind(categoryBox_, &StationData::category);
    binding_->bind(operatorsEdit_, &StationData::operators);
    binding_->bind(nameEdit_, &StationData::name);
    binding_->bindAddress(addressEdit1_, 0);
    binding_->bindAddress(addressEdit2_, 1);
    binding_->bindAddress(addressEdit3_, 2);
    binding_->bind(emailEdit_, &StationData::email);
    binding_->bindSoapbox(soapboxMemo_);
    binding_->bindDate(dateEdit_);
    binding_->bind(ownRegionBox_, &StationData::ownRegion);

    // Every handler runs under the default error handling: an error ends the handler, is
    // shown, and the program goes on.
    contestBox_->onChange = [this] { RunReportingErrors([this] { contestPicked(); }); };
    // Only forwards to the window; the callsign itself reaches the document through the binding as
    // it is typed.
    callsignEdit_->onExit = [this] {
        RunReportingErrors([this] {
            if (onCallsignLeft) {
                onCallsignLeft();
            }
        });
    };
}

// Defined here, where StationBinding is a complete type, which destroying binding_ requires.
StationTab::~StationTab() = default;

void StationTab::layOut(std::initializer_list<Field> contest, std::initializer_list<Field> station,
                        Field soapbox) {
    // Three columns, each a caption above its field: the contest and the own station's place,
    // who operated and where they live, and the soapbox. The fields keep their widths and the
    // room the window grows by stays empty at the right and the bottom.
    const auto column = [](std::initializer_list<Field> fields) {
        auto* fieldColumn = new QVBoxLayout;
        fieldColumn->setSpacing(3);
        for (const Field& field : fields) {
            // Together these keep each control at no less than its layout width and stop it from
            // growing or shrinking with the window. The stretch at the bottom keeps the fields at
            // the top.
            field.control->setMinimumWidth(LayoutLength(field.width));
            field.control->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            if (field.caption) {
                // A gap of six layout units separates each captioned field from the one above it;
                // uncaptioned fields follow without a gap.
                fieldColumn->addSpacing(LayoutLength(6));
                AddCaptioned(fieldColumn, field.caption, field.control);
            } else {
                fieldColumn->addWidget(field.control);
            }
        }
        fieldColumn->addStretch(1);
        return fieldColumn;
    };
    // The soapbox wraps its lines at its right edge, and the log takes them as displayed: its
    // width is that of the layout, whatever room the window has.
    soapbox.control->setFixedSize(LayoutLength(soapbox.width), LayoutLength(107));

    // Passing this installs the row of columns as the tab's layout. The final stretch takes the
    // spare width at the right.
    auto* columns = new QHBoxLayout(this);
    // The margins are 3 at the left, none at the top, 6 at the right and 3 at the bottom, each
    // through LayoutLength.
    columns->setContentsMargins(LayoutLength(3), 0, LayoutLength(6), LayoutLength(3));
    columns->setSpacing(LayoutLength(10));
    columns->addLayout(column(contest));
    columns->addLayout(column(station));
    columns->addLayout(column({soapbox}));
    columns->addStretch(1);
}

void StationTab::contestPicked() {
    // The box has written its text into the station data already; a picked contest also sets
    // the mode.
    StationData station = session_.log().station();
    station.contest = contestBox_->text();
    // ModeOfContest yields nothing when the index names no contest with a mode, and the mode then
    // stays as it was.
    if (const auto mode = ModeOfContest(contestBox_->itemIndex())) {
        station.mode = *mode;
    }
    // A single setStation carries both contest and mode, and the binding then shows them in every
    // field that differs.
    session_.setStation(std::move(station));
    // Called only after the session holds the new mode, which the window reads for the default
    // report.
    if (onContestPicked) {
        onContestPicked();
    }
}

std::string StationTab::ownRegionText() const {
    return ownRegionBox_->text();
}

void StationTab::setDate(const std::string& date) {
    // Setting the text emits textChanged, so the binding also writes the date into the document.
    dateEdit_->setText(date);
}

void StationTab::focusField(StationField field) {
    QWidget* control = nullptr;
    switch (field) {
        case StationField::Contest:
        case StationField::Mode:  // the mode follows the contest picked
            control = contestBox_;
            break;
        case StationField::Callsign:
            control = callsignEdit_;
            break;
        case StationField::Name:
            control = nameEdit_;
            break;
        case StationField::Address1:
            control = addressEdit1_;
            break;
        case StationField::Address2:
            control = addressEdit2_;
            break;
        case StationField::Address3:
            control = addressEdit3_;
            break;
        case StationField::Email:
            control = emailEdit_;
            break;
        // The four soapbox lines share one memo, so a problem in any of them focuses the whole
        // memo.
        case StationField::Soapbox1:
        case StationField::Soapbox2:
        case StationField::Soapbox3:
        case StationField::Soapbox4:
            control = soapboxMemo_;
            break;
        case StationField::Date:
            control = dateEdit_;
            break;
        // Any other field has no control here and leaves the focus where it is.
        default:
            break;
    }
    if (control) {
        control->setFocus();
    }
}

}  // namespace lumivex

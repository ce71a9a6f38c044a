// The "Data input" tab: the station data of the log (callsign, operators, address, soapbox,
// contest, category, own region, date), bound to the session both ways.
#pragma once

#include <QWidget>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "check/core/LogCheck.h"

class QLabel;

namespace lumivex {

class ComboBox;
class DateMaskEdit;
class Edit;
class LogSession;
class Memo;
class StationBinding;

class StationTab : public QWidget {
    Q_OBJECT
  public:
    explicit StationTab(LogSession& session, QWidget* parent = nullptr);
    ~StationTab() override;

    // Called after the operator picked a contest (its mode is in the log by then) and after the
    // callsign was left.
    std::function<void()> onContestPicked;
    std::function<void()> onCallsignLeft;

    // The contest in the box counts as picked: its mode goes into the log.
    void contestPicked();
    // The own region as its box shows it ("KE Keski-Suomi"): what a QSO sends.
    std::string ownRegionText() const;
    // Types `date` into the date field, which writes it into the log.
    void setDate(const std::string& date);
    // Gives the keys to the field of `field`; the soapbox for any of its lines.
    void focusField(StationField field);

  private:
    // A field of the tab: the caption above it (none for a further address line), the control
    // and its width in the layout as drawn for a 9-point desktop.
    struct Field {
        QLabel* caption;
        QWidget* control;
        int width;
    };
    void layOut(std::initializer_list<Field> contest, std::initializer_list<Field> station,
                Field soapbox);

    LogSession& session_;
    Edit* callsignEdit_;
    Edit* operatorsEdit_;
    Edit* nameEdit_;
    Edit* addressEdit1_;
    Edit* addressEdit2_;
    Edit* addressEdit3_;
    Edit* emailEdit_;
    Memo* soapboxMemo_;
    ComboBox* contestBox_;
    ComboBox* categoryBox_;
    ComboBox* ownRegionBox_;
    DateMaskEdit* dateEdit_;
    std::unique_ptr<StationBinding> binding_;
};

}  // namespace lumivex

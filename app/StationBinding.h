// The station fields of the window bound to the station data of a log session, both ways: an
// edit of a field writes that field into the document, and every change of the document's
// station data (a load, an undo, a picked contest) shows in the fields that differ from it.
// Each field is bound here once; nothing reads the fields back as a whole.
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "log/core/LogDocument.h"
#include "log/core/StationData.h"

class QLabel;

namespace lumivex {

class ComboBox;
class DateMaskEdit;
class Edit;
class LogSession;
class Memo;

class StationBinding : public QObject {
    Q_OBJECT
  public:
    StationBinding(LogSession& session, QObject* parent);
    ~StationBinding() override;

    // A text of the station data: `member`, or an address line.
    void bind(Edit* edit, std::string StationData::*member);
    void bindAddress(Edit* edit, std::size_t line);
    void bind(ComboBox* box, std::string StationData::*member);
    void bindDate(DateMaskEdit* edit);
    void bindSoapbox(Memo* memo);
    // Shown only: the mode changes with the contest picked and with a load.
    void bindMode(QLabel* label);

    // Shows the document's station data in every field that differs from it.
    void show();

  private:
    struct Field {
        std::function<void(StationData&)> store;        // the field's value into station data
        std::function<void(const StationData&)> shows;  // station data into the field
    };
    class Watch;

    void add(Field field);
    void edited(const Field& field);

    LogSession& session_;
    std::vector<Field> fields_;
    std::unique_ptr<Watch> watch_;
    bool showing_ = false;
};

}  // namespace lumivex

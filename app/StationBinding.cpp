/*
 * Binds station controls to the session's station data in both directions. Each bind call adds a
 * Field of two closures and connects the control's change signal to edited, which writes a whole
 * updated station through the session. Watch calls show on every station change of the document,
 * and showing_ stops the signals that show itself fires from writing back.
 */
#include "app/StationBinding.h"

#include <QLabel>

#include "app/core/LogSession.h"
#include "platform/ComboBox.h"
#include "platform/Edit.h"
#include "platform/Encoding.h"
#include "platform/MaskEdit.h"
#include "platform/Memo.h"

namespace lumivex {

class StationBinding::Watch : public LogObserver {
  public:
    // Registered with the document for the Watch's whole life and removed on destruction. Copying
    // is deleted so that no second object removes the same registration.
    Watch(LogDocument& log, StationBinding& binding) : log_(log), binding_(binding) {
        log_.addObserver(this);
    }
    ~Watch() override { log_.removeObserver(this); }
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;

    void tableChanged(const LogChange& change) override {
        // Only station changes redraw the fields; every other kind of change passes by.
        if (change.kind == LogChange::Kind::Station) {
            binding_.show();
        }
    }

  private:
    LogDocument& log_;
    StationBinding& binding_;
};

StationBinding::StationBinding(LogSession& session, QObject* parent)
    : QObject(parent), session_(session) {
    watch_ = std::make_unique<Watch>(session_.log(), *this);
}

StationBinding::~StationBinding() = default;

void StationBinding::add(Field field) {
    fields_.push_back(std::move(field));
    show();
}

void StationBinding::edited(const Field& field) {
    if (showing_) {
        return;
    }
    // Starts from the document's station data, not from the other controls, so only this field's
    // part of it changes.
    StationData station = session_.log().station();
    field.store(station);
    session_.setStation(std::move(station));
}

void StationBinding::show() {
    const StationData& station = session_.log().station();
    showing_ = true;
    for (const Field& field : fields_) {
        // A field differs when storing its control's value into a copy changes that copy. Only
        // such fields are set, so a control that already holds the document's value is not written
        // again.
        StationData shown = station;
        field.store(shown);
        if (shown != station) {
            field.shows(station);
        }
    }
    showing_ = false;
}

void StationBinding::bind(Edit* edit, std::string StationData::*member) {
    add({[edit, member](StationData& station) { station.*member = edit->text(); },
         [edit, member](const StationData& station) { edit->setText(station.*member); }});
    // An index, not a reference, is captured because fields_ may reallocate as later fields are
    // appended. Fields are only ever appended, so the index stays valid.
    connect(edit, &QLineEdit::textChanged, this,
            [this, index = fields_.size() - 1] { edited(fields_[index]); });
}

void StationBinding::bindAddress(Edit* edit, std::size_t line) {
    add({[edit, line](StationData& station) { station.address[line] = edit->text(); },
         [edit, line](const StationData& station) { edit->setText(station.address[line]); }});
    connect(edit, &QLineEdit::textChanged, this,
            [this, index = fields_.size() - 1] { edited(fields_[index]); });
}

void StationBinding::bind(ComboBox* box, std::string StationData::*member) {
    add({[box, member](StationData& station) { station.*member = box->text(); },
         [box, member](const StationData& station) { box->setText(station.*member); }});
    const auto changed = [this, index = fields_.size() - 1] { edited(fields_[index]); };
    // Both a pick from the list and typed text write the field.
    connect(box, &QComboBox::currentTextChanged, this, changed);
    connect(box, &QComboBox::editTextChanged, this, changed);
}

void StationBinding::bindDate(DateMaskEdit* edit) {
    add({[edit](StationData& station) { station.date = edit->text(); },
         [edit](const StationData& station) { edit->setText(station.date); }});
    connect(edit, &QLineEdit::textChanged, this,
            [this, index = fields_.size() - 1] { edited(fields_[index]); });
}

void StationBinding::bindSoapbox(Memo* memo) {
    add({[memo](StationData& station) {
             // The lines as the operator typed them, however the memo wraps them on screen.
             const auto typed = memo->paragraphs();
             // Each slot takes the paragraph of the same number or becomes empty, and paragraphs
             // beyond the slots are dropped. With four slots and two paragraphs, slots three and
             // four are emptied.
             for (std::size_t i = 0; i < station.soapbox.size(); ++i) {
                 station.soapbox[i] = i < typed.size() ? typed[i] : std::string();
             }
         },
         [memo](const StationData& station) {
             memo->setLines({station.soapbox.begin(), station.soapbox.end()});
         }});
    connect(memo, &QPlainTextEdit::textChanged, this,
            [this, index = fields_.size() - 1] { edited(fields_[index]); });
}

void StationBinding::bindMode(QLabel* label) {
    // No signal is connected, so the label never writes to the document. Its store closure serves
    // only show's comparison.
    add({[label](StationData& station) { station.mode = FromQt(label->text()); },
         [label](const StationData& station) { label->setText(ToQt(station.mode)); }});
}

}  // namespace lumivex

// A status bar of fixed-width text panels numbered from the left, and after them a notice that
// takes the rest of the width.
#pragma once

#include <QStatusBar>
#include <QString>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <QLabel>

namespace lumivex {

// One panel: a screen reader hears its name (what it shows) and its text as its value.
class StatusPanel : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;
};

class PanelStatusBar : public QStatusBar {
    Q_OBJECT
  public:
    PanelStatusBar(std::initializer_list<int> panelWidths, QWidget* parent = nullptr);

    std::string panelText(int panel) const;
    void setPanelText(int panel, std::string_view text);
    // What the panel shows, for a screen reader: a short name and a longer description. The
    // panel's text is its value.
    void setPanelName(int panel, const QString& name, const QString& description);

    std::string notice() const;
    void setNotice(std::string_view text);

  private:
    std::vector<StatusPanel*> panels_;
    QLabel* notice_;
};

}  // namespace lumivex

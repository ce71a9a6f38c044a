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

class PanelStatusBar : public QStatusBar {
    Q_OBJECT
  public:
    PanelStatusBar(std::initializer_list<int> panelWidths, QWidget* parent = nullptr);

    std::string panelText(int panel) const;
    void setPanelText(int panel, std::string_view text);
    // What the panel is: its tooltip and what a screen reader tells as its description. A
    // panel's name is its text, as any label's, so a reader hears what it shows and each
    // change of it.
    void setPanelDescription(int panel, const QString& description);

    std::string notice() const;
    void setNotice(std::string_view text);

  private:
    std::vector<QLabel*> panels_;
    QLabel* notice_;
};

}  // namespace lumivex

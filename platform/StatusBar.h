// A status bar of fixed-width text panels numbered from the left.
#pragma once

#include <QStatusBar>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

class QLabel;

namespace lumivex {

class PanelStatusBar : public QStatusBar {
    Q_OBJECT
  public:
    PanelStatusBar(std::initializer_list<int> panelWidths, QWidget* parent = nullptr);

    std::string panelText(int panel) const;
    void setPanelText(int panel, std::string_view text);

  private:
    std::vector<QLabel*> panels_;
};

}  // namespace lumivex

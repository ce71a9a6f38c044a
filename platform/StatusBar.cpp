/*
 * Builds a status bar with one fixed-width sunken label panel per width given, in order from the
 * left, and then a notice label that takes the width left over. Panels are reached by their index
 * in that order, so an index outside the list throws from vector::at.
 */
#include "platform/StatusBar.h"

#include <QLabel>

#include "platform/Encoding.h"

namespace lumivex {

PanelStatusBar::PanelStatusBar(std::initializer_list<int> panelWidths, QWidget* parent)
    : QStatusBar(parent) {
    int index = 0;
    for (int width : panelWidths) {
        auto* panel = new QLabel(this);
        // Object names follow the order of the widths: three widths give Panel0, Panel1 and
        // Panel2.
        panel->setObjectName(QStringLiteral("Panel%1").arg(index++));
        panel->setFixedWidth(width);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        addWidget(panel);
        panels_.push_back(panel);
    }
    notice_ = new QLabel(this);
    notice_->setObjectName(QStringLiteral("Notice"));
    // Stretch factor 1 gives the notice all the width the panels leave.
    addWidget(notice_, 1);
}

std::string PanelStatusBar::notice() const {
    return FromQt(notice_->text());
}

void PanelStatusBar::setNotice(std::string_view text) {
    notice_->setText(ToQt(text));
}

std::string PanelStatusBar::panelText(int panel) const {
    return FromQt(panels_.at(static_cast<std::size_t>(panel))->text());
}

void PanelStatusBar::setPanelText(int panel, std::string_view text) {
    panels_.at(static_cast<std::size_t>(panel))->setText(ToQt(text));
}

void PanelStatusBar::setPanelDescription(int panel, const QString& description) {
    QLabel* label = panels_.at(static_cast<std::size_t>(panel));
    label->setToolTip(description);
    label->setAccessibleDescription(description);
}

}  // namespace lumivex

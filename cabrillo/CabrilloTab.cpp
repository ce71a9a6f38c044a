#include "cabrillo/CabrilloTab.h"

#include <QVBoxLayout>

#include "app/core/LogSession.h"
#include "platform/LayoutFont.h"
#include "platform/LineList.h"

namespace lumivex {

CabrilloTab::CabrilloTab(LogSession& session, QWidget* parent)
    : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("TabSheet3"));
    list_ = new LineListBox(this);
    list_->setObjectName(QStringLiteral("CabrilloListBox"));
    list_->setFont(LayoutFont("Courier New", 11, QFont::Monospace));
    list_->setAccessibleName(QStringLiteral("Cabrillo log"));
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(list_);
}

void CabrilloTab::showLog() {
    // The lines shown go first: a log of a million QSOs is not held twice while it is built.
    list_->setLines(HeldLines());
    list_->setLines(session_.buildCabrilloLog());
}

void CabrilloTab::showLoadedLines(const LogLines& lines) {
    list_->setLines(HeldLines());
    HeldLines shown;
    // The page of a tab widget is hidden exactly while another tab is shown.
    if (isHidden()) {
        shown.append({});
    } else {
        for (const std::string_view line : lines) {
            shown.append(line);
        }
    }
    list_->setLines(std::move(shown));
}

void CabrilloTab::letLinesGo() {
    if (lines().size() == 1 && lines()[0].empty()) {
        return;
    }
    HeldLines empty;
    empty.append({});
    list_->setLines(std::move(empty));
}

const HeldLines& CabrilloTab::lines() const {
    return list_->heldLines();
}

}  // namespace lumivex

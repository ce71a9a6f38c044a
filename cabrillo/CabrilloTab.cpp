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
    list_->setLines({});
    list_->setLines(session_.buildCabrilloLog());
}

void CabrilloTab::showLines(std::vector<std::string> lines) {
    list_->setLines(std::move(lines));
}

const std::vector<std::string>& CabrilloTab::lines() const {
    return list_->lines();
}

}  // namespace lumivex

/*
 * Builds the About dialog, a modeless window with two labels placed at fixed pixel positions, one
 * of them showing the program's version.
 */
#include "app/Unit2.h"

#include <QLabel>

#include "app/core/AppInfo.h"

namespace lumivex {

TForm2::TForm2(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("About Tenvik input"));
    setModal(false);
    move(352, 267);
    resize(320, 280);

    // This label gets only a position, and adjustSize below fits it to the version text, while
    // StaticText1 gets a fixed geometry instead.
    StaticText2 = new QLabel(QStringLiteral("Lumivex %1").arg(kProgramVersion), this);
    StaticText2->setObjectName(QStringLiteral("StaticText2"));
    StaticText2->move(24, 80);
    StaticText2->adjustSize();

    StaticText1 = new QLabel(QStringLiteral("Cabrillo logs, made with Qt"), this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setGeometry(32, 208, 241, 17);
}

}  // namespace lumivex

/*
 * Builds the modeless About dialog at fixed positions and sizes: a version label that names the
 * program and kProgramVersion, and a note label.
 */
#include "app/AboutBox.h"

#include <QLabel>

#include "app/core/AppInfo.h"

namespace lumivex {

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("About Tenvik input"));
    setModal(false);
    move(352, 267);
    resize(320, 280);

    versionLabel = new QLabel(QStringLiteral("Lumivex %1").arg(kProgramVersion), this);
    versionLabel->setObjectName(QStringLiteral("StaticText2"));
    versionLabel->move(24, 80);
    // The version text's length can vary, so the label is sized to fit it; the note label has a
    // fixed geometry instead.
    versionLabel->adjustSize();

    noteLabel = new QLabel(QStringLiteral("Cabrillo logs, made with Qt"), this);
    noteLabel->setObjectName(QStringLiteral("StaticText1"));
    noteLabel->setGeometry(32, 208, 241, 17);
}

}  // namespace lumivex

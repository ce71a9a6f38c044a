// Conversion between the cores' single-byte Windows-1252 text and the widgets' QString.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace lumivex {

QString ToQt(std::string_view bytes);
// Characters that Windows-1252 cannot hold become "?", one for each character.
std::string FromQt(const QString& text);

}  // namespace lumivex

/*
 * Fills a pattern's first "%s" and ends error box texts with a full stop.
 */
#include "Errors.h"

namespace lumivex {

std::string FormatMessage(std::string_view pattern, std::string_view argument) {
    std::string result(pattern);
    if (const auto at = result.find("%s"); at != std::string::npos) {
        result.replace(at, 2, argument);
    }
    return result;
}

std::string ErrorBoxText(std::string_view message) {
    std::string text(message);
    // Bytes above 127 count as high and also get a stop; ")" or "!" do not.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') {
        text += '.';
    }
    return text;
}

}  // namespace lumivex

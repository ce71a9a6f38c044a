/*
 * Builds a MultCode from at most two characters of text and prints it in quotes.
 */
#include "MultCode.h"

#include <ostream>

namespace lumivex {

MultCode::MultCode(std::string_view text) {
    // "KEN" keeps "KE".
    length_ = static_cast<std::uint8_t>(text.size() < 2 ? text.size() : 2);
    for (std::size_t i = 0; i < length_; ++i) {
        chars_[i] = text[i];
    }
}

std::ostream& operator<<(std::ostream& out, const MultCode& code) {
    return out << '"' << code.text() << '"';
}

}  // namespace lumivex

// One multiplier code: a length (0, 1 or 2) and two character bytes, of which only the first
// `size()` count.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace lumivex {

class MultCode {
  public:
    // The empty code.
    MultCode() = default;
    // Keeps the first two characters of `text` (fewer when it is shorter).
    explicit MultCode(std::string_view text);

    std::size_t size() const { return length_; }
    bool empty() const { return length_ == 0; }
    std::string text() const { return std::string(chars_.data(), length_); }
    // One of the counted characters; `index` below size().
    char operator[](std::size_t index) const { return chars_[index]; }

    // Same length and the same counted bytes; case matters, so "ke" never equals "KE".
    friend bool operator==(const MultCode& a, const MultCode& b) {
        return a.length_ == b.length_ && (a.length_ < 1 || a.chars_[0] == b.chars_[0]) &&
               (a.length_ < 2 || a.chars_[1] == b.chars_[1]);
    }

  private:
    std::uint8_t length_ = 0;
    std::array<char, 2> chars_{};
};

// Prints the counted characters in quotes, so that an empty code and a blank show apart.
std::ostream& operator<<(std::ostream& out, const MultCode& code);

}  // namespace lumivex

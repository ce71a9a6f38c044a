// Lines of text held in a few large blocks, with a view of each line: a log of a million lines
// costs its bytes and one view a line, not one allocation a line.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lumivex {

class HeldLines {
  public:
    HeldLines() = default;
    HeldLines(const HeldLines& other);
    HeldLines& operator=(const HeldLines& other);
    // The views stay valid: the blocks move, their bytes do not.
    HeldLines(HeldLines&& other) noexcept;
    HeldLines& operator=(HeldLines&& other) noexcept;
    ~HeldLines() = default;

    // A copy of `line` after the lines held.
    void append(std::string_view line);
    // Room for a line of `size` bytes after the lines held, for the caller to write it into:
    // the line is held from this call on. `slack` more bytes after it may be written too, and
    // are the next line's.
    char* appendRoom(std::size_t size, std::size_t slack = 0);
    // Copies of `lines` before the lines held.
    void prepend(std::span<const std::string> lines);
    void clear();
    // Room for the views of `lines` lines, so that a large log's views are not moved as they grow.
    void reserve(std::size_t lines) { views_.reserve(lines); }

    std::size_t size() const { return views_.size(); }
    bool empty() const { return views_.empty(); }
    std::string_view operator[](std::size_t index) const { return views_[index]; }
    // Each line, valid while the lines are held and not cleared.
    std::span<const std::string_view> views() const { return views_; }
    std::vector<std::string> strings() const;

    friend bool operator==(const HeldLines& lines, const std::vector<std::string>& strings);

  private:
    std::vector<std::unique_ptr<char[]>> blocks_;
    char* free_ = nullptr;
    std::size_t room_ = 0;
    std::vector<std::string_view> views_;
};

}  // namespace lumivex

#include "platform/core/HeldLines.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace lumivex {

namespace {
// Large enough that a million lines take a hundred blocks, small enough that a short log
// takes little more than one.
constexpr std::size_t kBlockBytes = std::size_t{1} << 20;
}  // namespace

HeldLines::HeldLines(const HeldLines& other) {
    views_.reserve(other.size());
    for (const std::string_view line : other.views_) {
        append(line);
    }
}

HeldLines& HeldLines::operator=(const HeldLines& other) {
    if (this != &other) {
        HeldLines copy(other);
        *this = std::move(copy);
    }
    return *this;
}

HeldLines::HeldLines(HeldLines&& other) noexcept
    : blocks_(std::move(other.blocks_)),
      free_(std::exchange(other.free_, nullptr)),
      room_(std::exchange(other.room_, 0)),
      views_(std::move(other.views_)) {
    other.clear();
}

HeldLines& HeldLines::operator=(HeldLines&& other) noexcept {
    blocks_ = std::move(other.blocks_);
    free_ = std::exchange(other.free_, nullptr);
    room_ = std::exchange(other.room_, 0);
    views_ = std::move(other.views_);
    other.clear();
    return *this;
}

void HeldLines::append(std::string_view line) {
    if (line.size() > room_) {
        // A line longer than a block gets a block of its own size.
        const std::size_t bytes = std::max(kBlockBytes, line.size());
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(bytes));
        free_ = blocks_.back().get();
        room_ = bytes;
    }
    if (!line.empty()) {
        std::memcpy(free_, line.data(), line.size());
    }
    views_.emplace_back(free_, line.size());
    free_ += line.size();
    room_ -= line.size();
}

void HeldLines::clear() {
    blocks_.clear();
    views_.clear();
    free_ = nullptr;
    room_ = 0;
}

std::vector<std::string> HeldLines::strings() const {
    return {views_.begin(), views_.end()};
}

bool operator==(const HeldLines& lines, const std::vector<std::string>& strings) {
    return std::equal(lines.views_.begin(), lines.views_.end(), strings.begin(), strings.end());
}

}  // namespace lumivex

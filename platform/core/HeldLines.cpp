#include "platform/core/HeldLines.h"

#include <algorithm>
#include <cstring>
#include <iterator>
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
    char* const at = appendRoom(line.size());
    if (!line.empty()) {
        std::memcpy(at, line.data(), line.size());
    }
}

char* HeldLines::appendRoom(std::size_t size, std::size_t slack) {
    if (size + slack > room_) {
        // A line longer than a block gets a block of its own size.
        const std::size_t bytes = std::max(kBlockBytes, size + slack);
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(bytes));
        free_ = blocks_.back().get();
        room_ = bytes;
    }
    char* const at = free_;
    views_.emplace_back(at, size);
    free_ += size;
    room_ -= size;
    return at;
}

void HeldLines::prepend(std::span<const std::string> lines) {
    HeldLines front;
    for (const std::string& line : lines) {
        front.append(line);
    }
    views_.insert(views_.begin(), front.views_.begin(), front.views_.end());
    // The front's block goes before the free one, which the next line is appended to.
    blocks_.insert(blocks_.begin(), std::make_move_iterator(front.blocks_.begin()),
                   std::make_move_iterator(front.blocks_.end()));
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

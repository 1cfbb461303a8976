// The cues of a loaded script, held compactly: a script of many short cues must not cost many times its size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string_view>
#include <vector>

#include "cue/CueRecord.h"

// All texts, each NUL-terminated, lie one after another in one block that the list owns; an index of about two
// bytes a cue finds each one. The timing of every cue is kept only once some cue has a timing token: a script
// without any timing (all times unknown) carries none. Records are handed out by value; their texts point into the
// block.
class CueRecords {
 public:
  CueRecords() = default;
  CueRecords(CueRecords&&) noexcept = default;
  CueRecords& operator=(CueRecords&&) noexcept = default;
  CueRecords(const CueRecords&) = delete;
  CueRecords& operator=(const CueRecords&) = delete;

  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  CueRecord operator[](std::size_t i) const;
  const char* Text(std::size_t i) const { return text_.get() + TextOffset(i); }

  // The timing of every cue, in order; null while no cue has any (every time unknown). The timing check changes
  // the starts and durations here.
  CueTiming* Timing() { return timing_.empty() ? nullptr : timing_.data(); }
  const CueTiming* Timing() const { return timing_.empty() ? nullptr : timing_.data(); }

  // Building, in file order. `textBytes` is how many bytes the texts may take at most with their terminators: the
  // block is set aside once at that size (pages that are never written take no memory), so that no cue is ever
  // copied again; going past it still works.
  void ReserveText(std::size_t textBytes);
  // Appends a cue; `timing` null when its segment had no timing token.
  void Append(std::string_view text, const CueTiming* timing);

  // Building in place, for a reader that holds the whole script in one block: the records take the block (`size`
  // bytes used of `capacity`) while they are still empty, and each cue is then appended by where its
  // NUL-terminated text begins in it, in increasing order. `cues` is how many cues there may be at most: the index
  // is set aside for them once (and the timing too, should some cue have any).
  void AdoptText(std::unique_ptr<char[]> block, std::size_t size, std::size_t capacity, std::size_t cues);
  void AppendAt(std::size_t offset, const CueTiming* timing) {
    // Most cues of a script lie within 64 KiB of their group's first one and carry no timing: one step each.
    if (count_ % GroupSize != 0 && timing_.empty() && timing == nullptr) {
      const Group& group = groups_.back();
      const std::size_t step = offset - group.base;
      if (group.wideAt == Narrow && step <= UINT16_MAX) {
        near_.push_back(static_cast<std::uint16_t>(step));
        ++count_;
        return;
      }
    }
    AppendOffset(offset, timing);
  }
  // Gives all memory back.
  void Clear() { *this = CueRecords(); }

  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = CueRecord;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = CueRecord;
    const_iterator() = default;
    const_iterator(const CueRecords* records, std::size_t at) : records_(records), at_(at) {}
    CueRecord operator*() const { return (*records_)[at_]; }
    const_iterator& operator++() {
      ++at_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++at_;
      return before;
    }
    bool operator==(const const_iterator& other) const { return at_ == other.at_; }

   private:
    const CueRecords* records_ = nullptr;
    std::size_t at_ = 0;
  };
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, count_}; }

 private:
  // Texts of a group of cues that lie within 64 KiB of the group's first are found by a 16-bit step from it; a
  // group with a longer text keeps full offsets.
  static constexpr std::size_t GroupSize = 64;
  static constexpr std::size_t Narrow = SIZE_MAX;
  struct Group {
    std::size_t base;    // offset of the group's first text
    std::size_t wideAt;  // index of the group's first offset in wide_, or Narrow
  };

  std::size_t TextOffset(std::size_t i) const {
    const Group& group = groups_[i / GroupSize];
    if (group.wideAt != Narrow) return wide_[group.wideAt + i % GroupSize];
    return group.base + near_[i];
  }
  void AddOffset(std::size_t offset);
  void AppendOffset(std::size_t offset, const CueTiming* timing);
  void GrowText(std::size_t atLeast);

  std::unique_ptr<char[]> text_;
  std::size_t textSize_ = 0;
  std::size_t textCapacity_ = 0;
  std::size_t count_ = 0;
  std::vector<Group> groups_;
  std::vector<std::uint16_t> near_;  // one a cue: its text's offset from its group's base (narrow groups)
  std::vector<std::size_t> wide_;    // full offsets of the cues of wide groups
  std::vector<CueTiming> timing_;    // empty, or one a cue
  std::size_t expectedCues_ = 0;     // what AdoptText was told: the timing is set aside for as many
};

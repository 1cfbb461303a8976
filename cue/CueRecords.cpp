/*
 * Builds the compact store one cue at a time and reads single cues back out of it. A text is in
 * the block first, then AppendOffset records where it begins, adds timing once some cue has any,
 * and counts the cue last, because until then count_ is the new cue's index.
 */
#include "cue/CueRecords.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "cue/LargePages.h"

CueRecord CueRecords::operator[](std::size_t i) const {
  CueRecord record;
  record.text = Text(i);
  if (!timing_.empty()) {
    const CueTiming& t = timing_[i];
    record.start = t.start;
    record.duration = t.duration;
    record.startBase = t.startBase;
    record.startFrames = t.startFrames;
    record.durationBase = t.durationBase;
    record.durationFrames = t.durationFrames;
  }
  return record;
}

void CueRecords::AddOffset(std::size_t offset) {
  if (count_ % GroupSize == 0) groups_.push_back(Group{offset, Narrow});
  Group& group = groups_.back();
  const std::size_t step = offset - group.base;
  if (group.wideAt == Narrow && step > std::numeric_limits<std::uint16_t>::max()) {
    // This group's cues so far move to full offsets.
    group.wideAt = wide_.size();
    // With count_ at 70, cues 64 to 69 are copied, so TextOffset finds cue 66 at wide_[wideAt +
    // 2].
    for (std::size_t i = count_ - count_ % GroupSize; i < count_; ++i) wide_.push_back(group.base + near_[i]);
  }
  if (group.wideAt != Narrow) wide_.push_back(offset);
  // A wide group still adds a 0 here, so near_ stays indexed by cue number.
  near_.push_back(group.wideAt == Narrow ? static_cast<std::uint16_t>(step) : 0);
}

void CueRecords::ReserveText(std::size_t textBytes) {
  if (textBytes > textCapacity_) GrowText(textBytes);
}

void CueRecords::GrowText(std::size_t atLeast) {
  const std::size_t capacity = std::max(atLeast, 2 * textCapacity_);
  // Not value-initialised: the pages that are never written stay untouched.
  std::unique_ptr<char[]> grown(new char[capacity]);
  if (textSize_ > 0) std::memcpy(grown.get(), text_.get(), textSize_);
  text_ = std::move(grown);
  textCapacity_ = capacity;
}

// The text must lie outside this block, since growing frees the old block before the text is
// copied.
void CueRecords::Append(std::string_view text, const CueTiming* timing) {
  if (textSize_ + text.size() + 1 > textCapacity_) GrowText(textSize_ + text.size() + 1);
  const std::size_t offset = textSize_;
  std::memcpy(text_.get() + textSize_, text.data(), text.size());
  textSize_ += text.size();
  text_[textSize_++] = '\0';
  AppendOffset(offset, timing);
}

void CueRecords::AdoptText(std::unique_ptr<char[]> block, std::size_t size, std::size_t capacity,
                           std::size_t cues) {
  // Clearing resets every member, so it comes before the new values are set.
  Clear();
  text_ = std::move(block);
  textSize_ = size;
  textCapacity_ = capacity;
  expectedCues_ = cues;
  near_.reserve(cues);
  groups_.reserve(cues / GroupSize + 1);
  AdviseLargePages(near_.data(), near_.capacity() * sizeof near_[0]);
  AdviseLargePages(groups_.data(), groups_.capacity() * sizeof groups_[0]);
}

void CueRecords::AppendOffset(std::size_t offset, const CueTiming* timing) {
  AddOffset(offset);
  if (timing_.empty() && timing != nullptr) {
    // The first cue with timing: every cue before it gets its unknown times now.
    timing_.reserve(std::max(expectedCues_, count_ + 1));
    AdviseLargePages(timing_.data(), timing_.capacity() * sizeof timing_[0]);
    // If the third cue is the first with timing, count_ is 2: two entries of -1 go in, then its
    // own, which keeps timing_ indexed by cue.
    timing_.resize(count_);
    timing_.push_back(*timing);
  } else if (!timing_.empty()) {
    timing_.push_back(timing != nullptr ? *timing : CueTiming{});
  }
  ++count_;
}

#include "platform/text/TextFit.h"

#include <algorithm>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t begin = 0;
  for (;;) {
    const std::size_t end = text.find('\n', begin);
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(begin));
      return lines;
    }
    lines.push_back(text.substr(begin, end - begin));
    begin = end + 1;
  }
}

std::vector<std::string_view> SplitWords(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    const std::size_t begin = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    if (i > begin) words.push_back(line.substr(begin, i - begin));
  }
  return words;
}

// Cuts a word too wide for the box into pieces that fit, each at least one
// whole character long; the last piece is returned to go on the line with
// the words that follow it.
std::string CutWord(std::string_view word, int size, double boxWidth, const TextMeasure& measure,
                    std::vector<std::string>* lines) {
  for (;;) {
    std::size_t take = 0;
    std::size_t next = 0;
    do {
      next = take + 1;
      while (next < word.size() && IsContinuationByte(word[next])) ++next;
      if (take > 0 && measure.width(word.substr(0, next), size) > boxWidth) break;
      take = next;
    } while (take < word.size());
    if (take == word.size()) return std::string(word);
    lines->emplace_back(word.substr(0, take));
    word.remove_prefix(take);
  }
}

}  // namespace

WrappedText WrapText(std::string_view text, int size, double boxWidth, const TextMeasure& measure) {
  WrappedText result;
  for (std::string_view line : SplitLines(text)) {
    std::string current;
    for (std::string_view word : SplitWords(line)) {
      const std::string joined = current.empty() ? std::string(word) : current + " " + std::string(word);
      if (measure.width(joined, size) <= boxWidth) {
        current = joined;
        continue;
      }
      if (!current.empty()) result.lines.push_back(current);
      current.clear();
      if (measure.width(word, size) <= boxWidth) {
        current = std::string(word);
      } else {
        result.cutWords = true;
        current = CutWord(word, size, boxWidth, measure, &result.lines);
      }
    }
    result.lines.push_back(current);  // an empty line of the text stays an empty line
  }
  return result;
}

bool TextFits(std::string_view text, int size, double boxWidth, double boxHeight, const TextMeasure& measure) {
  const WrappedText wrapped = WrapText(text, size, boxWidth, measure);
  if (wrapped.cutWords) return false;
  return static_cast<double>(wrapped.lines.size()) * measure.lineHeight(size) <= boxHeight;
}

int FitTextSize(std::string_view text, double boxWidth, double boxHeight, const TextMeasure& measure, int minSize,
                int maxSize) {
  if (maxSize < minSize) return minSize;
  if (SplitWords(text).empty() && text.find('\n') == std::string_view::npos) return maxSize;
  if (TextFits(text, maxSize, boxWidth, boxHeight, measure)) return maxSize;
  // Larger sizes need more room: the largest that fits is found by halving
  // the range between one that fits (low) and one that does not (high).
  int low = minSize;
  int high = maxSize;
  if (!TextFits(text, low, boxWidth, boxHeight, measure)) return minSize;
  while (high - low > 1) {
    const int middle = low + (high - low) / 2;
    if (TextFits(text, middle, boxWidth, boxHeight, measure)) {
      low = middle;
    } else {
      high = middle;
    }
  }
  return low;
}

int FitCommonSize(const std::vector<std::string>& texts, double boxWidth, double boxHeight,
                  const TextMeasure& measure, int minSize, int maxSize) {
  int size = std::max(minSize, maxSize);
  // Most cues fit at the size found so far: one wrap each; only a cue that
  // does not searches below it.
  for (const std::string& text : texts) {
    if (size <= minSize) break;
    if (!TextFits(text, size, boxWidth, boxHeight, measure)) {
      size = FitTextSize(text, boxWidth, boxHeight, measure, minSize, size);
    }
  }
  return size;
}

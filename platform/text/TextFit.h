// The rule a prompter sizes its text by: the largest font size at which the
// text, wrapped at words, fits its box. A word is never broken to make a
// larger size fit; only when no size fits at all is it cut into pieces, so
// that nothing is lost off the edge.
//
// Pure: the widths come from the caller's measure (a real font in the
// program, a fixed-pitch rule in tests). Sizes are font pixel sizes.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct TextMeasure {
  // The width of one line of text (no line breaks) at a size.
  std::function<double(std::string_view line, int size)> width;
  // The distance from one line to the next at a size.
  std::function<double(int size)> lineHeight;
};

struct WrappedText {
  std::vector<std::string> lines;
  bool cutWords = false;  // a word wider than the box had to be cut
};

// The text broken into lines no wider than `boxWidth` at `size`: at the
// text's own line breaks (LF or CR LF), then between words (blanks and tabs;
// a run of them becomes one space). A word wider than the box is cut at
// whole UTF-8 characters.
WrappedText WrapText(std::string_view text, int size, double boxWidth, const TextMeasure& measure);

// Whether the text fits the box at `size` without cutting a word.
bool TextFits(std::string_view text, int size, double boxWidth, double boxHeight, const TextMeasure& measure);

// The largest size in minSize..maxSize at which the text fits; minSize when
// none does. An empty or blank text fits at maxSize.
int FitTextSize(std::string_view text, double boxWidth, double boxHeight, const TextMeasure& measure, int minSize,
                int maxSize);

// The largest size at which every one of the texts fits: one size for a
// whole script, so that the text does not jump from cue to cue.
int FitCommonSize(const std::vector<std::string>& texts, double boxWidth, double boxHeight,
                  const TextMeasure& measure, int minSize, int maxSize);

// The text of one settings file: "[section]" headers followed by
// "entry=value" lines. Section and entry names match without regard to ASCII
// case, like the registry they stand in for.
//
// Every line that is not a well-formed entry (comments, blank lines, damaged
// or over-long lines, lines with control bytes) is kept as it stands, so
// rewriting one value never loses what another writer or the user put there.
// Entries under a damaged header ("[Params" with no closing bracket) belong
// to no section: they are kept but never read.
//
// A line ends at LF, and a CR right before that LF belongs to the line end;
// every other CR is a control byte of the line. Kept lines are written back
// byte for byte with their own line ends, so that a line the reader ignores
// is never turned into one it reads: "Mute=1\r\r\n" stays damaged.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class ProfileText {
 public:
  // Longer lines cannot be ours (a 255-byte path escapes to at most 1020
  // bytes); they are kept but not read.
  static constexpr std::size_t kMaxLineLength = 64 * 1024;

  void Parse(std::string_view text);
  std::string Serialize() const;

  // The value as stored on the line (still escaped, blanks around it
  // trimmed); nullptr when the entry is not there. The first matching entry
  // wins when a file holds the same one twice.
  const std::string* FindValue(std::string_view section, std::string_view entry) const;

  // Replaces the first matching entry's value, or adds the entry at the end of
  // the section's first block, or adds the section at the end of the file.
  void SetValue(std::string_view section, std::string_view entry, std::string_view storedValue);

  // Both return false when there was nothing to remove.
  bool RemoveEntry(std::string_view section, std::string_view entry);
  bool RemoveSection(std::string_view section);

 private:
  enum class Kind { Section, BrokenSection, Entry, Other };
  struct Line {
    Kind kind = Kind::Other;
    std::string text;   // the line as written, without its line end
    std::string ending; // "\r\n" or "\n"; on the last line also "\r" or none
    std::string name;   // section name or entry name, trimmed
    std::string value;  // an entry's stored value, trimmed
  };

  static Line ParseLine(std::string_view text);
  // The line end written after line `i`: its own, except that a line that
  // was last in the file and is no longer last gets one that ends in LF.
  std::string_view EndingToWrite(std::size_t i) const;
  // Index of the first entry line of `entry` in `section`, or npos.
  std::size_t FindEntryLine(std::string_view section, std::string_view entry) const;

  std::vector<Line> lines_;
  bool byteOrderMark_ = false;
};

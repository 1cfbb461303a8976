#include "platform/core/ProfileText.h"

namespace {

constexpr std::size_t npos = std::string::npos;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

// A tab is text; every other control byte (NUL included) marks a line that
// was not written as text.
bool HasControlBytes(std::string_view s) {
  for (char ch : s) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if ((c < 0x20 && c != '\t') || c == 0x7F) return true;
  }
  return false;
}

}  // namespace

ProfileText::Line ProfileText::ParseLine(std::string_view text) {
  Line line;
  line.text = std::string(text);
  const std::string_view trimmed = Trim(text);
  if (text.size() > kMaxLineLength || HasControlBytes(text)) {
    // A damaged header must still end the section before it, or the entries
    // under it would be read as that section's.
    if (!trimmed.empty() && trimmed.front() == '[') line.kind = Kind::BrokenSection;
    return line;
  }
  if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '#') return line;
  if (trimmed.front() == '[') {
    if (trimmed.size() >= 2 && trimmed.back() == ']') {
      const std::string_view inner = Trim(trimmed.substr(1, trimmed.size() - 2));
      if (!inner.empty() && inner.find_first_of("[]") == npos) {
        line.kind = Kind::Section;
        line.name = std::string(inner);
        return line;
      }
    }
    line.kind = Kind::BrokenSection;
    return line;
  }
  const std::size_t equals = trimmed.find('=');
  if (equals == npos) return line;
  const std::string_view name = Trim(trimmed.substr(0, equals));
  if (name.empty()) return line;
  line.kind = Kind::Entry;
  line.name = std::string(name);
  line.value = std::string(Trim(trimmed.substr(equals + 1)));
  return line;
}

void ProfileText::Parse(std::string_view text) {
  lines_.clear();
  // Some editors start a file with a UTF-8 byte order mark; it must not
  // hide the first section header. It is written back as it came.
  byteOrderMark_ = text.substr(0, 3) == kByteOrderMark;
  if (byteOrderMark_) text.remove_prefix(3);
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view lineText = text.substr(0, end);
    text.remove_prefix(end == npos ? text.size() : end + 1);
    // Only one CR belongs to the line end; any other stays in the line.
    const bool crEnd = !lineText.empty() && lineText.back() == '\r';
    if (crEnd) lineText.remove_suffix(1);
    Line line = ParseLine(lineText);
    if (end != npos) {
      line.ending = crEnd ? "\r\n" : "\n";
    } else {
      line.ending = crEnd ? "\r" : "";
    }
    lines_.push_back(std::move(line));
  }
}

std::string_view ProfileText::EndingToWrite(std::size_t i) const {
  const std::string& ending = lines_[i].ending;
  if (i + 1 == lines_.size()) return ending;
  // A line end that was the file's end must now separate two lines. "\r"
  // becomes "\r\n", which the reader takes off whole; a line without one
  // gets "\n" (its text cannot end in CR, or the CR would have been taken
  // as its line end).
  if (ending.empty()) return "\n";
  if (ending == "\r") return "\r\n";
  return ending;
}

std::string ProfileText::Serialize() const {
  std::string out = byteOrderMark_ ? std::string(kByteOrderMark) : std::string();
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    out += lines_[i].text;
    out += EndingToWrite(i);
  }
  return out;
}

std::size_t ProfileText::FindEntryLine(std::string_view section, std::string_view entry) const {
  bool inSection = false;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const Line& line = lines_[i];
    if (line.kind == Kind::Section) {
      inSection = SameName(line.name, section);
    } else if (line.kind == Kind::BrokenSection) {
      inSection = false;
    } else if (inSection && line.kind == Kind::Entry && SameName(line.name, entry)) {
      return i;
    }
  }
  return npos;
}

const std::string* ProfileText::FindValue(std::string_view section, std::string_view entry) const {
  const std::size_t i = FindEntryLine(section, entry);
  return i == npos ? nullptr : &lines_[i].value;
}

void ProfileText::SetValue(std::string_view section, std::string_view entry, std::string_view storedValue) {
  Line line;
  line.kind = Kind::Entry;
  line.name = std::string(entry);
  line.value = std::string(storedValue);
  line.text = line.name + "=" + line.value;
  line.ending = "\n";

  const std::size_t existing = FindEntryLine(section, entry);
  if (existing != npos) {
    // Keep the name as the file spells it, and its kind of line end; only
    // the value changes.
    line.name = lines_[existing].name;
    line.text = line.name + "=" + line.value;
    if (lines_[existing].ending == "\r\n") line.ending = "\r\n";
    lines_[existing] = std::move(line);
    return;
  }
  // After the last entry of the section's first block (or its header), so
  // that a comment or blank line closing the block stays where it is.
  std::size_t insertAt = npos;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const Kind kind = lines_[i].kind;
    if (insertAt == npos) {
      if (kind == Kind::Section && SameName(lines_[i].name, section)) insertAt = i + 1;
      continue;
    }
    if (kind == Kind::Section || kind == Kind::BrokenSection) break;
    if (kind == Kind::Entry) insertAt = i + 1;
  }
  if (insertAt != npos) {
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt), std::move(line));
    return;
  }
  if (!lines_.empty() && !Trim(lines_.back().text).empty()) {
    Line blank = ParseLine("");
    blank.ending = "\n";
    lines_.push_back(std::move(blank));
  }
  Line header;
  header.kind = Kind::Section;
  header.name = std::string(section);
  header.text = "[" + header.name + "]";
  header.ending = "\n";
  lines_.push_back(std::move(header));
  lines_.push_back(std::move(line));
}

bool ProfileText::RemoveEntry(std::string_view section, std::string_view entry) {
  bool removed = false;
  for (std::size_t i = FindEntryLine(section, entry); i != npos; i = FindEntryLine(section, entry)) {
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
    removed = true;
  }
  return removed;
}

bool ProfileText::RemoveSection(std::string_view section) {
  bool removed = false;
  bool inSection = false;
  std::vector<Line> kept;
  for (Line& line : lines_) {
    if (line.kind == Kind::Section || line.kind == Kind::BrokenSection) {
      inSection = line.kind == Kind::Section && SameName(line.name, section);
    }
    if (inSection) {
      removed = true;
      continue;
    }
    kept.push_back(std::move(line));
  }
  lines_ = std::move(kept);
  return removed;
}

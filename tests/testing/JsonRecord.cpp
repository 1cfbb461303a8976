/*
 * Reads a line from left to right with one cursor, which Scanner moves on as pieces match.
 * ParseJsonRecord takes key and value pairs up to the closing brace and gives up at the first
 * piece that does not fit, which includes nested values, true, false and spaces between tokens.
 */
#include "tests/testing/JsonRecord.h"

namespace {

class Scanner {
 public:
  explicit Scanner(const std::string& text) : text_(text) {}

  bool Take(char c) {
    if (i_ < text_.size() && text_[i_] == c) {
      ++i_;
      return true;
    }
    return false;
  }
  bool At(char c) const { return i_ < text_.size() && text_[i_] == c; }
  bool AtEnd() const { return i_ == text_.size(); }

  // A string with its quotes, escapes left as written.
  std::optional<std::string> String() {
    const std::size_t begin = i_;
    if (!Take('"')) return std::nullopt;
    while (i_ < text_.size() && text_[i_] != '"') i_ += text_[i_] == '\\' ? 2 : 1;
    // An escape counts as two characters, so an escaped quote does not end the string. A backslash
    // at the very end moves i_ past the size, and Take then refuses.
    if (!Take('"')) return std::nullopt;
    return text_.substr(begin, i_ - begin);
  }

  // A number or null, as written.
  std::optional<std::string> Bare() {
    const std::size_t begin = i_;
    while (i_ < text_.size() && text_[i_] != ',' && text_[i_] != '}') ++i_;
    const std::string word = text_.substr(begin, i_ - begin);
    if (word == "null") return word;
    if (word.empty() || word.find_first_not_of("-+.0123456789eE") != std::string::npos) return std::nullopt;
    return word;
  }

 private:
  // A reference, so the text must outlive the scanner.
  const std::string& text_;
  std::size_t i_ = 0;
};

}  // namespace

std::optional<JsonRecord> ParseJsonRecord(const std::string& line) {
  Scanner scan(line);
  JsonRecord record;
  if (!scan.Take('{')) return std::nullopt;
  while (!scan.At('}')) {
    const std::optional<std::string> key = scan.String();
    if (!key || !scan.Take(':')) return std::nullopt;
    const std::optional<std::string> value = scan.At('"') ? scan.String() : scan.Bare();
    if (!value) return std::nullopt;
    // A repeated key keeps its last value.
    record[Unquoted(*key)] = *value;
    if (!scan.Take(',') && !scan.At('}')) return std::nullopt;
  }
  scan.Take('}');
  if (!scan.AtEnd()) return std::nullopt;
  return record;
}

// Escapes stay as written, and a lone quote is returned unchanged.
std::string Unquoted(const std::string& json) {
  if (json.size() >= 2 && json.front() == '"' && json.back() == '"') return json.substr(1, json.size() - 2);
  return json;
}

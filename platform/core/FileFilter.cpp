/*
 * Turns a filter string into description and pattern entries by splitting it at '|' and then
 * splitting each pattern list at ';'.
 */
#include "platform/core/FileFilter.h"

namespace {

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : text) {
    if (c == separator) {
      parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  // The last part is added even when empty, so "a|*.b||" gives "a", "*.b" and two empty parts, the
  // pair that ends the loop in ParseFileFilter.
  parts.push_back(part);
  return parts;
}

}  // namespace

std::vector<FileFilter> ParseFileFilter(const std::string& filter) {
  std::vector<FileFilter> result;
  const std::vector<std::string> parts = Split(filter, '|');
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].empty() && parts[i + 1].empty()) break;  // the closing "||"
    FileFilter entry;
    entry.description = parts[i];
    for (const std::string& pattern : Split(parts[i + 1], ';')) {
      if (!pattern.empty()) entry.patterns.push_back(pattern);
    }
    if (!entry.patterns.empty()) result.push_back(entry);
  }
  return result;
}

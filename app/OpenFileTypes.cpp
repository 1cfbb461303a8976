/*
 * Sorts a path by comparing its lower-case extension with the patterns in the two dialog filters.
 * The filter strings are the single source: they are parsed again at each call, so a "*.ext"
 * pattern added to one is at once known to KindOfOpenFile. The file itself is never opened or
 * looked for.
 */
#include "app/OpenFileTypes.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/core/FileFilter.h"

const char* const CueFileFilter = "Cue files (*.txt)|*.txt|All files (*)|*||";

const char* const MovieFileFilter =
    "Movie files (*.avi,*.wmv,*.mpg,*.mp4)|*.avi;*.wmv;*.mpg;*.mp4|"
    "More movie files (*.mov,*.mxf,*.mkv,*.webm,*.ts,*.mts,*.m2ts,*.m4v,*.mpeg,*.ogv,*.flv,*.dv)|"
    "*.mov;*.mxf;*.mkv;*.webm;*.ts;*.mts;*.m2ts;*.m4v;*.mpeg;*.ogv;*.flv;*.dv|"
    "All files (*)|*||";

namespace {

std::string Lower(std::string text) {
  // The unsigned char parameter keeps bytes above 127 from reaching tolower as negative values,
  // for which it is undefined.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The extension of the last path element with its dot (".mov"), lower
// case; empty when the name has none.
std::string ExtensionOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.find_last_of('.');
  // A dot in first place marks a hidden file, so ".mov" has no extension, while "a.b.TS" gives
  // ".ts".
  if (dot == std::string::npos || dot == 0) return {};
  return Lower(name.substr(dot));
}

// Whether one of the filter's "*.ext" patterns names the extension.
bool FilterHasExtension(const char* filter, const std::string& extension) {
  for (const FileFilter& entry : ParseFileFilter(filter)) {
    for (const std::string& pattern : entry.patterns) {
      // The size test passes over "*", which would match everything. A name ending in a dot has
      // the extension "." and matches no pattern.
      if (pattern.size() > 2 && pattern.compare(0, 2, "*.") == 0 && Lower(pattern.substr(1)) == extension) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace

OpenFileKind KindOfOpenFile(const char* path) {
  const std::string extension = ExtensionOf(path);
  if (extension.empty()) return OpenFileKind::Unknown;
  if (FilterHasExtension(CueFileFilter, extension)) return OpenFileKind::CueFile;
  if (FilterHasExtension(MovieFileFilter, extension)) return OpenFileKind::Movie;
  return OpenFileKind::Unknown;
}

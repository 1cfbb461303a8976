// The filter of an open-file dialog in the framework's form: pairs of a
// description and its patterns, each part ended by '|', the whole ended by
// "||": "Movie files (*.avi,*.mp4)|*.avi;*.mp4||".
#pragma once

#include <string>
#include <vector>

struct FileFilter {
  std::string description;            // "Movie files (*.avi,*.mp4)"
  std::vector<std::string> patterns;  // "*.avi", "*.mp4"
};

// The pairs in order; a trailing description without patterns is dropped.
std::vector<FileFilter> ParseFileFilter(const std::string& filter);

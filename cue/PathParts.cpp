/*
 * Cuts a path after its last slash, then the rest before its last dot.
 */
#include "cue/PathParts.h"

#include <string_view>

PathParts SplitPath(const char* path) {
  std::string_view file = path != nullptr ? path : "";
  if (const auto slash = file.rfind('/'); slash != std::string_view::npos) file.remove_prefix(slash + 1);
  // The folder is already gone here, so "/a.b/show" gets no extension.
  const auto dot = file.rfind('.');
  if (dot == std::string_view::npos) return {std::string(file), std::string()};
  return {std::string(file.substr(0, dot)), std::string(file.substr(dot))};
}

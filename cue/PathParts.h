// File name and extension of a path, for the messages and status lines that name a file without its folder.
#pragma once

#include <string>

struct PathParts {
  std::string name;       // the last component without its extension
  std::string extension;  // from the last '.' of the last component, with the dot; empty when there is none
};

// Splits the last component of a '/'-separated path; "/shows/show.txt" gives "show" and ".txt".
PathParts SplitPath(const char* path);

// The program's name and version, as the About box and the version block
// give them. The numbers come from the project's version (CMakeLists.txt).
#pragma once

#include "VeltaVersion.h"

inline constexpr const char* VeltaName = "Velta";
inline constexpr int VeltaMajorVersion = VELTA_VERSION_MAJOR;
inline constexpr int VeltaMinorVersion = VELTA_VERSION_MINOR;

// The version block.
struct VersionBlock {
  int fileVersion[4];
  int productVersion[4];
  const char* fileDescription;
  const char* productName;
};
inline constexpr VersionBlock VeltaVersionBlock = {
    {VELTA_VERSION_MAJOR, 0, VELTA_VERSION_MINOR, 0},
    {VELTA_VERSION_MAJOR, 0, VELTA_VERSION_MINOR, 0},
    "Velta",
    "Velta v" VELTA_VERSION_TEXT,
};

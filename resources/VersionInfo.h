// The program's name and version, as the About box and the version block
// give them.
#pragma once

inline constexpr const char* VeltaName = "Velta";
inline constexpr int VeltaMajorVersion = 1;
inline constexpr int VeltaMinorVersion = 3;

// The version block.
struct VersionBlock {
  int fileVersion[4];
  int productVersion[4];
  const char* fileDescription;
  const char* productName;
};
inline constexpr VersionBlock VeltaVersionBlock = {
    {1, 0, 3, 0},
    {1, 0, 3, 0},
    "Velta",
    "Velta v1.03",
};

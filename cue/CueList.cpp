#include "cue/CueList.h"

#include <cstring>

void ClearCueList(CueList& list) {
  list.records.Clear();  // gives the memory back, not just the contents
  list.count = 0;
  std::memset(list.path, 0, sizeof list.path);
}

bool CueFileLoaded(const CueList& list) {
  return list.path[0] != '\0';
}

#include "cue/CueList.h"

#include <cstring>

void ClearCueList(CueList& list) {
  std::vector<CueRecord>().swap(list.records);  // gives the array back, not just its contents
  list.count = 0;
  std::memset(list.path, 0, sizeof list.path);
}

bool CueFileLoaded(const CueList& list) {
  return list.path[0] != '\0';
}

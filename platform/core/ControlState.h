// The data a built-in control keeps beside the common window record: what a
// backend reads to draw it and what the control messages read and write.
#pragma once

#include <string>
#include <vector>

#include "platform/core/WinTypes.h"

struct EditState {
  std::string undoText;   // the text before the last edit (EM_UNDO brings it back)
  bool canUndo = false;
  int selStart = 0;       // selection, in bytes; start == end is the caret
  int selEnd = 0;
};

struct ComboBoxState {
  std::vector<std::string> items;
  int curSel = -1;        // -1: nothing selected
};

struct TrackbarState {
  int rangeMin = 0;
  int rangeMax = 100;
  int pos = 0;
};

struct UpDownState {
  int lower = 100;        // a fresh up-down counts from 100 down to 0
  int upper = 0;
  int pos = 0;
};

struct ButtonState {
  UINT check = 0;
  HBITMAP bitmap = nullptr;   // the bitmap a BS_BITMAP / bitmap button shows
  HICON icon = nullptr;
};

struct StaticState {
  HICON icon = nullptr;       // SS_ICON
};

struct ControlState {
  EditState edit;
  ComboBoxState combo;
  TrackbarState trackbar;
  UpDownState upDown;
  ButtonState button;
  StaticState label;
};

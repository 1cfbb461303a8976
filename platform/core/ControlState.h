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

// A list box: rows of text, one of them selected.
struct ListBoxState {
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

// A prompter (class PrompterClass, Prompter.h): the text a performer reads,
// and how it is to be drawn. The backend fits and draws it.
struct PrompterLook {
  COLORREF text = 0x00FFFFFF;          // light on dark unless the operator chooses otherwise
  COLORREF background = 0x00000000;
  std::string face = "Sans";
  bool mirror = false;                 // left and right swapped, for prompter glass
  bool flip = false;                   // upside down
  bool margin = false;                 // a safe margin of a tenth of each side
  bool fitEach = false;                // each cue at its own largest size
  // Room kept for the next cue (below) and the clock (above) whether they
  // have text or not, so the cue's size does not change when they do.
  bool nextShown = false;
  bool clockShown = false;
};

struct PrompterState {
  PrompterLook look;
  std::string text;                    // the cue's text, "\r\n" or "\n" breaking lines
  bool greyed = false;                 // shown dimmed (a cue still to come)
  std::string next;                    // the next cue's text, shown smaller below; empty: none
  std::string clock;                   // countdown and time left; empty: none
  // The texts that share one size unless look.fitEach: the whole script. The
  // generation changes with them, so that a backend fits them once.
  std::vector<std::string> script;
  unsigned scriptGeneration = 0;
};

struct ControlState {
  EditState edit;
  ComboBoxState combo;
  ListBoxState list;
  TrackbarState trackbar;
  UpDownState upDown;
  ButtonState button;
  StaticState label;
  PrompterState prompter;
};

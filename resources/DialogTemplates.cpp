#include "platform/core/WinMessages.h"
#include "platform/core/WinStyles.h"
#include "resources/ResourceIds.h"
#include "resources/ResourceParts.h"

namespace {

constexpr const char* DialogFont = "MS Shell Dlg";
constexpr int DialogFontPoints = 8;

// The frame shared by the three trackbars.
constexpr DWORD TrackbarStyle = WS_CHILD | TBS_NOTICKS | TBS_BOTH | WS_BORDER;
constexpr DWORD TrackbarExStyle = WS_EX_STATICEDGE | WS_EX_CLIENTEDGE | WS_EX_DLGMODALFRAME;
// The sunken frame of the edit boxes and the font size list.
constexpr DWORD FieldExStyle = WS_EX_CLIENTEDGE | WS_EX_DLGMODALFRAME;

DialogItemTemplate Control(const char* className, const char* text, int id, DWORD style, DWORD exStyle, int x, int y,
                           int cx, int cy, UINT imageId = 0) {
  return DialogItemTemplate{className, text, id, style, exStyle, x, y, cx, cy, imageId};
}

}  // namespace

// The main window. Only the cue text box, the "Font Size" label, the cue
// status line and the progress bar are visible in the template; the window
// shows and hides everything by what is loaded once it is set up, and moves
// every control to its pixel place before it is first shown.
DialogTemplate MainDialogTemplate() {
  DialogTemplate dialog;
  dialog.caption = "Velta";
  dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | DS_SETFONT |
                 DS_FIXEDSYS | DS_3DLOOK;
  dialog.exStyle = WS_EX_TOPMOST | WS_EX_CLIENTEDGE | WS_EX_APPWINDOW;
  dialog.fontName = DialogFont;
  dialog.pointSize = DialogFontPoints;
  dialog.x = 0;
  dialog.y = 0;
  dialog.cx = 389;
  dialog.cy = 225;
  dialog.items = {
      Control(UPDOWN_CLASS, "", IDC_CUE_SPIN, WS_CHILD | UDS_HORZ | UDS_ARROWKEYS | UDS_SETBUDDYINT, 0, 7, 28, 22, 18),
      Control(WC_EDIT, "", IDC_CUE_TEXT,
              WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_READONLY | WS_VSCROLL | WS_BORDER | WS_TABSTOP, FieldExStyle, 7,
              69, 230, 72),
      Control(WC_STATIC, "Font Size", IDC_FONT_SIZE_LABEL, WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT | SS_CENTERIMAGE,
              WS_EX_RIGHT, 7, 7, 30, 18),
      Control(WC_COMBOBOX, "", IDC_FONT_SIZE, WS_CHILD | CBS_DROPDOWNLIST | WS_VSCROLL, FieldExStyle, 45, 10, 31, 125),
      Control(WC_BUTTON, "Timer", IDC_TIMER, WS_CHILD | BS_PUSHBUTTON | WS_TABSTOP, 0, 89, 7, 51, 18),
      Control(TRACKBAR_CLASS, "", IDC_VOLUME, TrackbarStyle, TrackbarExStyle, 279, 177, 89, 18),
      Control(WC_STATIC, "Static", IDC_CLOCK, WS_CHILD | WS_GROUP | SS_LEFT | SS_CENTERIMAGE, 0, 227, 7, 42, 18),
      Control(TRACKBAR_CLASS, "", IDC_MOVIE_POS, TrackbarStyle | WS_DISABLED, TrackbarExStyle, 274, 62, 48, 18),
      Control(WC_STATIC, "Bine1\rBine2", IDC_MOVIE_STATUS, WS_CHILD | WS_GROUP | SS_CENTER, 0, 267, 28, 102, 18),
      Control(WC_STATIC, "Line1\rLine2", IDC_CUE_STATUS, WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT, 0, 39, 28, 198,
              18),
      Control(TRACKBAR_CLASS, "", IDC_CUE_PROGRESS, TrackbarStyle | WS_VISIBLE | WS_DISABLED, TrackbarExStyle, 155, 7,
              63, 18),
      Control(WC_BUTTON, "Movie", IDC_PLAY, WS_CHILD | BS_PUSHBUTTON | WS_TABSTOP, 0, 238, 61, 31, 18),
      Control(WC_EDIT, "", IDC_MOVIE_TIME,
              WS_CHILD | ES_LEFT | ES_READONLY | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_DISABLED, FieldExStyle,
              330, 63, 39, 15),
  };
  return dialog;
}

DialogTemplate AboutDialogTemplate() {
  DialogTemplate dialog;
  dialog.caption = "About Velta";
  dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_FIXEDSYS;
  dialog.fontName = DialogFont;
  dialog.pointSize = DialogFontPoints;
  dialog.cx = 170;
  dialog.cy = 62;
  dialog.items = {
      Control(WC_STATIC, "", IDC_STATIC, WS_CHILD | WS_VISIBLE | SS_ICON, 0, 14, 14, 21, 20, IDR_MAINFRAME),
      Control(WC_BUTTON, "OK", IDOK, WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 0, 113, 41, 50,
              14),
      Control(WC_STATIC, "Static", IDC_ABOUT_TEXT, WS_CHILD | WS_VISIBLE | SS_LEFT | WS_GROUP, 0, 43, 7, 120, 25),
  };
  return dialog;
}

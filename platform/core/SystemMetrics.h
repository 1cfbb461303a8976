// System metrics. Everything but the screen size is a fixed number, so that
// layouts computed from them come out the same on every machine:
//
//   SM_CXBORDER / SM_CYBORDER       1   a WS_BORDER line, a WS_EX_STATICEDGE
//   SM_CXEDGE / SM_CYEDGE           2   a WS_EX_CLIENTEDGE
//   SM_CXDLGFRAME / SM_CYDLGFRAME   3   a dialog frame (WS_EX_DLGMODALFRAME, DS_MODALFRAME)
//   SM_CXFRAME / SM_CYFRAME         4   a sizing frame (WS_THICKFRAME)
//   SM_CYCAPTION                   23   a caption bar (WS_CAPTION)
//   SM_CYMENU                      20   a menu bar
//   SM_CXICON / SM_CYICON          32   a large icon
//   SM_CXSMICON / SM_CYSMICON      16   a small icon
//   SM_CXVSCROLL / SM_CYHSCROLL    17   a scroll bar
//   SM_CXMINTRACK                 136   default smallest width a user can drag to
//   SM_CYMINTRACK                  39   default smallest height
//   SM_CXSCREEN / SM_CYSCREEN     from the backend (headless: 1280 x 1024)
//
// The height of a drop-down combo box is fixed too: ComboBoxLineHeight (21).
#pragma once

#include "platform/core/WinTypes.h"

constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYHSCROLL = 3;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CXBORDER = 5;
constexpr int SM_CYBORDER = 6;
constexpr int SM_CXDLGFRAME = 7;
constexpr int SM_CYDLGFRAME = 8;
constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;
constexpr int SM_CYMENU = 15;
constexpr int SM_CXFRAME = 32;
constexpr int SM_CYFRAME = 33;
constexpr int SM_CXMINTRACK = 34;
constexpr int SM_CYMINTRACK = 35;
constexpr int SM_CXEDGE = 45;
constexpr int SM_CYEDGE = 46;
constexpr int SM_CXSMICON = 49;
constexpr int SM_CYSMICON = 50;

constexpr int ComboBoxLineHeight = 21;

// The value of one metric; 0 for an unknown index.
int GetSystemMetrics(int index);

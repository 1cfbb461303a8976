// The numbers of Velta's own resources, controls and commands. The numbers are
// fixed: the settings, the menus built at run time and the keyboard handling
// all rely on them.
#pragma once

#include "platform/core/WinTypes.h"

// ---- dialogs, menu, icon, bitmaps, strings ----
constexpr UINT IDD_ABOUTBOX = 100;
constexpr UINT IDD_VELTA_DIALOG = 102;
constexpr UINT IDR_MAINFRAME = 128;  // the application icon
constexpr UINT IDR_MAINMENU = 129;
constexpr UINT IDB_MUTE_ON = 131;    // shown while muted
constexpr UINT IDB_MUTE_OFF = 132;   // shown while not muted
constexpr UINT IDS_ABOUTBOX = 101;   // "About Velta..."
constexpr UINT IDS_CUE_OPEN_PROMPT = 32818;  // prompt texts of the Cue file commands
constexpr UINT IDS_CUE_SHUT_PROMPT = 32820;

// The About item appended to the system menu: below 0xF000, low four bits clear.
constexpr UINT IDM_ABOUTBOX = 0x0010;

// ---- controls of dialog 102 ----
constexpr int IDC_CUE_SPIN = 1002;
constexpr int IDC_CUE_TEXT = 1005;
constexpr int IDC_FONT_SIZE = 1009;
constexpr int IDC_FONT_SIZE_LABEL = 1010;
constexpr int IDC_TIMER = 1012;
constexpr int IDC_CUE_PROGRESS = 1013;
constexpr int IDC_MOVIE_POS = 1014;
constexpr int IDC_CLOCK = 1015;
constexpr int IDC_MOVIE_PANE = 1016;   // made at run time (CMovPan)
constexpr int IDC_VOLUME = 1017;
constexpr int IDC_MUTE = 1018;         // made at run time (CBitmapButton)
constexpr int IDC_PLAY = 1019;
constexpr int IDC_MOVIE_STATUS = 1020;
constexpr int IDC_CUE_STATUS = 1021;
constexpr int IDC_MOVIE_TIME = 1022;

// ---- the script overview's controls, made at run time ----
constexpr int IDC_OVERVIEW_LIST = 1030;
constexpr int IDC_OVERVIEW_FIND = 1031;
constexpr int IDC_OVERVIEW_GOTO = 1032;
constexpr int IDC_OVERVIEW_FIND_LABEL = 1033;
constexpr int IDC_OVERVIEW_GOTO_LABEL = 1034;

// ---- control of dialog 100 ----
constexpr int IDC_ABOUT_TEXT = 1000;

// ---- menu commands ----
constexpr UINT ID_DELIM_FIRST = 32780;      // ten items 32780..32789
constexpr UINT ID_DELIM_LAST = 32789;
constexpr UINT ID_COUNTDOWN_FIRST = 32791;  // six items 32791..32796; the range runs to 32800
constexpr UINT ID_COUNTDOWN_LAST = 32800;
constexpr UINT ID_FPS_PLACEHOLDER = 32807;  // the resource's placeholder in Movie FPS
constexpr UINT ID_FPS_FIRST = 32808;        // five items 32808..32812 (one with a movie); the range runs to 32817
constexpr UINT ID_FPS_LAST = 32817;
constexpr UINT ID_CUE_OPEN = 32818;
constexpr UINT ID_CUE_SHUT = 32820;
constexpr UINT ID_MOVIE_OPEN = 32824;
constexpr UINT ID_MOVIE_SHUT = 32825;
constexpr UINT ID_MOVSIZE_FIRST = 32827;    // four items 32827..32830; the range runs to 32836
constexpr UINT ID_MOVSIZE_LAST = 32836;
constexpr UINT ID_MOVSIZE_PLACEHOLDER = 32838;  // the resource's placeholder in Movie size
constexpr UINT ID_GAP_FIRST = 32840;        // Timing > Gap display: 32840 "Nothing", 32841 "Next cue"
constexpr UINT ID_GAP_LAST = 32841;
// Remote (the last menu of the bar): 32900..32949.
constexpr UINT ID_REMOTE_FIRST = 32900;
constexpr UINT ID_REMOTE_OSC = 32900;         // "Listen for OSC"
constexpr UINT ID_REMOTE_NETWORK = 32901;     // "Listen on the network"
constexpr UINT ID_REMOTE_OSC_INFO = 32902;    // grey: the address and port in use
constexpr UINT ID_REMOTE_MIDI = 32903;        // "MIDI input"
constexpr UINT ID_REMOTE_MIDI_INFO = 32904;   // grey: the sequencer port
constexpr UINT ID_REMOTE_LEARN_FIRST = 32910; // MIDI learn: one item per command a MIDI message can give
constexpr UINT ID_REMOTE_LEARN_LAST = 32929;
constexpr UINT ID_REMOTE_LAST = 32949;
// Output menu: the output window and its look; Display: the script overview.
constexpr UINT ID_OUTPUT_SHOW = 32850;
constexpr UINT ID_OUTPUT_MIRROR = 32851;
constexpr UINT ID_OUTPUT_FLIP = 32852;
constexpr UINT ID_OUTPUT_NEXT = 32853;
constexpr UINT ID_OUTPUT_CLOCK = 32854;
constexpr UINT ID_OUTPUT_MARGIN = 32855;
constexpr UINT ID_OUTPUT_FIT_EACH = 32856;
constexpr UINT ID_OVERVIEW_SHOW = 32857;
constexpr UINT ID_GOTO_CUE = 32858;
constexpr UINT ID_OUTPUT_SCREEN_FIRST = 32860;  // one item per screen, made at run time; at most ten
constexpr UINT ID_OUTPUT_SCREEN_LAST = 32869;
constexpr UINT ID_OUTPUT_SCHEME_FIRST = 32870;  // OutputSchemes
constexpr UINT ID_OUTPUT_SCHEME_LAST = 32874;
constexpr UINT ID_OUTPUT_FONT_FIRST = 32875;    // OutputFonts
constexpr UINT ID_OUTPUT_FONT_LAST = 32879;

// ---- positions in menu 129 (submenus are found by position) ----
constexpr int MenuPosFile = 0;
constexpr int MenuPosTiming = 1;
constexpr int MenuPosDisplay = 2;
constexpr int MenuPosOutput = 3;
constexpr int SubPosCueFile = 0;     // in File
constexpr int SubPosMovieFile = 1;   // in File
constexpr int SubPosDelimiter = 2;   // in File
constexpr int SubPosCountdown = 0;   // in Timing
constexpr int SubPosMovieFps = 1;    // in Timing
constexpr int SubPosGapDisplay = 2;  // in Timing
constexpr int SubPosMovieSize = 0;   // in Display
constexpr int SubPosOutputScreen = 1;  // in Output
constexpr int SubPosOutputScheme = 2;  // in Output
constexpr int SubPosOutputFont = 3;    // in Output

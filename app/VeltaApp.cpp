/*
 * Carries the settings from the profile store into this object, runs the main dialog on them and
 * writes them back at exit. InitInstance reads and checks them before the dialog is built, since
 * the dialog receives this object; ExitInstance saves whatever the members hold by then. Reading
 * and writing are two parallel lists joined only by the entry names, so a new setting needs a line
 * in both. Failures of the store are reported to the operator and do not stop the program.
 */
#include "app/VeltaApp.h"

#include <cstdio>
#include <string>

#include "app/SettingRules.h"
#include "platform/core/MessageBox.h"
#include "cue/SettingTables.h"
#include "ui/VeltaDlg.h"

namespace {

constexpr const char* Section = "Params";

// Defaults of the settings (first run, or a value the store does not hold).
constexpr int DefaultFntSizSel = 2;
constexpr int DefaultDelimSel = 0;
constexpr int DefaultCntDwnSel = 1;
constexpr int DefaultFPSSel = 1;
// Four edges of -1 make a rectangle of width 0, which IsRestorableWindowRect refuses, so the
// default stands for no stored position.
constexpr int DefaultWinPos = -1;
constexpr int DefaultAudioVolume = 10000;
constexpr int DefaultMovSizSel = 1;
constexpr int MaxAudioVolume = 10000;

// Once in a message box for the operator, and on standard error for whoever
// started the program from a terminal or reads its log.
void Tell(const std::string& programName, const std::string& text) {
  // The messages break their lines with '\r', which on a terminal would go back and overwrite the
  // line, so the copy for standard error gets '\n' instead.
  std::string line = text;
  for (char& c : line) {
    if (c == '\r') c = '\n';
  }
  // Written before the box, which waits for an answer, so the log has the text even when nobody is
  // at the screen.
  std::fprintf(stderr, "%s: %s\n", programName.c_str(), line.c_str());
  AfxMessageBox(text.c_str(), MB_OK | MB_ICONWARNING);
}

}  // namespace

BOOL CVeltaApp::InitInstance() {
  // The window core registers its control classes itself, and the program's
  // entry starts the media runtime when it installs the real players (before
  // this runs): nothing to initialise here for either.
  CWinApp::InitInstance();
  // Must come before the first profile call, because the key is part of what names the store.
  SetRegistryKey("Velta");
  ReadSettings();
  ReportUnreadableSettings();

  CVeltaDlg dlg(*this);
  m_pMainWnd = &dlg;
  dlg.DoModal();
  // CloseMainWindow in main.cpp reaches the dialog through this pointer. Clearing it before dlg is
  // destroyed makes a later stop request find null, not a dead window.
  m_pMainWnd = nullptr;
  return FALSE;
}

int CVeltaApp::ExitInstance() {
  // A failed save is only reported: the base class's end still runs and its exit code is returned
  // unchanged.
  if (!WriteSettings()) ReportUnsavedSettings();
  return CWinApp::ExitInstance();
}

void CVeltaApp::ReportUnreadableSettings() {
  std::string why;
  if (ProfileReadable(&why)) return;
  Tell(AppName(), "The settings could not be read, so Velta starts with its default settings and cannot save "
                  "them.\rFile: " + ProfilePath() + "\rReason: " + why +
                  "\rMove the file away or delete it: Velta then saves its settings in a new file when it closes.");
}

void CVeltaApp::ReportUnsavedSettings() {
  const std::string path = ProfilePath();
  Tell(AppName(), "The settings could not be saved.\rFile: " + (path.empty() ? std::string("(none)") : path) +
                      "\rReason: " + ProfileProblem());
}

void CVeltaApp::ReadSettings() {
  // The result is made a signed int, so that a window edge of -1 stays below zero and the range
  // checks can see negative values.
  auto readInt = [this](const char* entry, int fallback) {
    return static_cast<int>(GetProfileInt(Section, entry, fallback));
  };
  // The default serves twice: for a missing entry and for an index outside the table. A stored -1,
  // or one equal to FontSizeCount, both give 2.
  FntSizSel = ValidIndexOr(readInt("FntSizSel", DefaultFntSizSel), FontSizeCount, DefaultFntSizSel);
  DelimSel = ValidIndexOr(readInt("DelimSel", DefaultDelimSel), DelimiterCount, DefaultDelimSel);
  CntDwnSel = ValidIndexOr(readInt("CntDwnSel", DefaultCntDwnSel), CountdownCount, DefaultCntDwnSel);
  FPSSel = ValidIndexOr(readInt("FPSSel", DefaultFPSSel), FpsCount, DefaultFPSSel);
  // The edges are taken as stored, with no check here; IsRestorableWindowRect is the rule that
  // judges the four together.
  WinPosBottom = readInt("WinPosBottom", DefaultWinPos);
  WinPosLeft = readInt("WinPosLeft", DefaultWinPos);
  WinPosRight = readInt("WinPosRight", DefaultWinPos);
  WinPosTop = readInt("WinPosTop", DefaultWinPos);
  // Emptied first because CopyStoredPath leaves the buffer alone when it refuses a text: a path of
  // 256 characters then ends as no path, not as the one held before.
  LastTextPath[0] = '\0';
  LastMoviePath[0] = '\0';
  CopyStoredPath(GetProfileString(Section, "LastTextPath", "").c_str(), LastTextPath);
  CopyStoredPath(GetProfileString(Section, "LastMoviePath", "").c_str(), LastMoviePath);
  // The volume is a slider position and a player level of 0..10000.
  const int volume = readInt("AudioVolume", DefaultAudioVolume);
  // A value out of range is replaced, not clamped: -5 gives 10000, not 0.
  AudioVolume = volume >= 0 && volume <= MaxAudioVolume ? volume : DefaultAudioVolume;
  Mute = readInt("Mute", 0) != 0;
  MovSizSel = ValidIndexOr(readInt("MovSizSel", DefaultMovSizSel), MovieSizeCount, DefaultMovSizSel);
  GapSel = ValidIndexOr(readInt("GapSel", DefaultGapSel), GapDisplayCount, DefaultGapSel);
  // Any stored number but 0 counts as on and is brought to 1, so the next save writes 1.
  OscListen = readInt("OscListen", 0) != 0 ? 1 : 0;
  const int port = readInt("OscPort", DefaultOscPort);
  // Port 0 or 70000 gives the default port, not the nearest valid one.
  OscPort = port >= 1 && port <= 65535 ? port : DefaultOscPort;
  OscNetwork = readInt("OscNetwork", 0) != 0 ? 1 : 0;
  MidiListen = readInt("MidiListen", 0) != 0 ? 1 : 0;
  // A table that does not read is replaced by the default when the window starts (and said so).
  MidiMap = GetProfileString(Section, "MidiMap", ::MidiMap::Default().Text().c_str());
  ReadOutputSettings();
}

bool CVeltaApp::WriteSettings() {
  // The writes from here on belong to one batch that CommitProfileBatch ends, so there must be no
  // return in between.
  BeginProfileBatch();
  WriteProfileInt(Section, "FntSizSel", FntSizSel);
  WriteProfileInt(Section, "DelimSel", DelimSel);
  WriteProfileInt(Section, "CntDwnSel", CntDwnSel);
  WriteProfileInt(Section, "FPSSel", FPSSel);
  // Each entry name must match the one in ReadSettings exactly; a misspelt one would bring the
  // default back at every start without an error.
  WriteProfileInt(Section, "WinPosBottom", WinPosBottom);
  WriteProfileInt(Section, "WinPosLeft", WinPosLeft);
  WriteProfileInt(Section, "WinPosRight", WinPosRight);
  WriteProfileInt(Section, "WinPosTop", WinPosTop);
  WriteProfileString(Section, "LastTextPath", LastTextPath);
  WriteProfileString(Section, "LastMoviePath", LastMoviePath);
  WriteProfileInt(Section, "AudioVolume", AudioVolume);
  WriteProfileInt(Section, "Mute", Mute ? 1 : 0);
  WriteProfileInt(Section, "MovSizSel", MovSizSel);
  WriteProfileInt(Section, "GapSel", GapSel);
  WriteProfileInt(Section, "OscListen", OscListen);
  WriteProfileInt(Section, "OscPort", OscPort);
  WriteProfileInt(Section, "OscNetwork", OscNetwork);
  WriteProfileInt(Section, "MidiListen", MidiListen);
  WriteProfileString(Section, "MidiMap", MidiMap.c_str());
  // Has to stay before the commit, or the output settings would fall outside the set.
  WriteOutputSettings();
  // The single writes are not checked; this one result stands for all of them.
  return CommitProfileBatch() != FALSE;
}

void CVeltaApp::ReadOutputSettings() {
  // A fresh OutputChoices supplies the defaults, so they are set in that structure alone and not
  // repeated here.
  const OutputChoices defaults;
  auto readFlag = [this](const char* entry, bool fallback) {
    return GetProfileInt(Section, entry, fallback ? 1 : 0) != 0;
  };
  Output.open = readFlag("OutputOpen", defaults.open);
  // The screen is taken as stored, with no check here that it is present.
  Output.screen = GetProfileString(Section, "OutputScreen", defaults.screen.c_str());
  Output.scheme = ValidIndexOr(static_cast<int>(GetProfileInt(Section, "OutputScheme", defaults.scheme)),
                               OutputSchemeCount, defaults.scheme);
  Output.font = ValidIndexOr(static_cast<int>(GetProfileInt(Section, "OutputFont", defaults.font)), OutputFontCount,
                             defaults.font);
  Output.mirror = readFlag("OutputMirror", defaults.mirror);
  Output.flip = readFlag("OutputFlip", defaults.flip);
  Output.next = readFlag("OutputNext", defaults.next);
  Output.clock = readFlag("OutputClock", defaults.clock);
  Output.margin = readFlag("OutputMargin", defaults.margin);
  Output.fitEach = readFlag("OutputFitEach", defaults.fitEach);
  // This flag is a member of its own, outside OutputChoices, so its default is given here.
  OverviewShown = readFlag("OverviewShown", false);
}

// Neither opens nor commits a batch: it relies on WriteSettings to call it between the two.
void CVeltaApp::WriteOutputSettings() {
  WriteProfileInt(Section, "OutputOpen", Output.open ? 1 : 0);
  WriteProfileString(Section, "OutputScreen", Output.screen.c_str());
  WriteProfileInt(Section, "OutputScheme", Output.scheme);
  WriteProfileInt(Section, "OutputFont", Output.font);
  WriteProfileInt(Section, "OutputMirror", Output.mirror ? 1 : 0);
  WriteProfileInt(Section, "OutputFlip", Output.flip ? 1 : 0);
  WriteProfileInt(Section, "OutputNext", Output.next ? 1 : 0);
  WriteProfileInt(Section, "OutputClock", Output.clock ? 1 : 0);
  WriteProfileInt(Section, "OutputMargin", Output.margin ? 1 : 0);
  WriteProfileInt(Section, "OutputFitEach", Output.fitEach ? 1 : 0);
  WriteProfileInt(Section, "OverviewShown", OverviewShown ? 1 : 0);
}

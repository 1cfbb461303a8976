// The main window's view of the cue script: opening and shutting a cue file,
// the status line, the cue spinner, the font size list, the delimiter menu,
// the MUTE button and the movie time field.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Gdi.h"
#include "resources/ResourceIds.h"
#include "tests/testing/CommaLocale.h"
#include "tests/testing/DialogDriver.h"

namespace {

using Strings = std::vector<std::string>;

// GoogleTest builds a new fixture object for each test, so each one gets its own DialogDriver. The
// tests act as a user would, through menus, keys, clicks and focus changes, and then read back
// what the controls show; a few also look at dialog members.
class CueViewTest : public ::testing::Test {
 protected:
  // The selection is set before Start so that the dialog comes up with it. An ASSERT inside a
  // helper returns only from the helper, so a failed Start is recorded but does not end the
  // calling test by itself.
  void StartWithoutCountdown() {
    ui.app.CntDwnSel = 0;
    ASSERT_TRUE(ui.Start());
  }

  // The second line of the cue status.
  std::string CueLine() const {
    const std::string status = ui.Text(IDC_CUE_STATUS);
    // Without a '\r' in the status, find gives npos, and npos + 1 wraps to 0, so the whole text
    // comes back instead of an out-of-range error.
    return status.substr(status.find('\r') + 1);
  }

  DialogDriver ui;
};

TEST_F(CueViewTest, OpeningACueFileShowsItsControlsStatusAndTimerButton) {
  StartWithoutCountdown();
  const std::string path = ui.files.Write("show.txt", "|S0 D5 Welcome to the show|D4 Second|D3 Third");
  ASSERT_TRUE(ui.OpenCueFile(path));

  ASSERT_EQ(ui.backend.FileDialogs().size(), 1u);
  const FileDialogRequest& request = ui.backend.FileDialogs()[0];
  EXPECT_EQ(request.filter, "Cue files (*.txt)|*.txt|All files (*)|*||");
  EXPECT_EQ(request.defaultExtension, "txt");
  EXPECT_EQ(request.initialFile, "");

  // The excerpt is the first ten bytes of the cue, here "Welcome to", followed by "...". S0 and D5
  // give the two times, and the trailing space belongs to the text.
  EXPECT_EQ(ui.Text(IDC_CUE_STATUS),
            "CUE FILE:show.txt\rCue:1 of 3  (Welcome to...) S:00:00:00.0   D:00:00:05.0 ");
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Welcome to the show");
  for (int id : {IDC_CUE_STATUS, IDC_CUE_TEXT, IDC_CUE_SPIN, IDC_FONT_SIZE, IDC_FONT_SIZE_LABEL}) {
    EXPECT_TRUE(ui.Visible(id)) << "control " << id;
  }
  int lower = 0;
  int upper = 0;
  // UDM_GETRANGE32 hands back its limits through two pointers, the lower in WPARAM and the upper
  // in LPARAM. The range counts cues from 1, so three cues give 1 to 3.
  SendMessage(ui.Item(IDC_CUE_SPIN), UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower),
              reinterpret_cast<LPARAM>(&upper));
  EXPECT_EQ(lower, 1);
  EXPECT_EQ(upper, 3);
  EXPECT_EQ(ui.SpinPos(), 1);
  EXPECT_TRUE(ui.Visible(IDC_TIMER));
  EXPECT_EQ(ui.Text(IDC_TIMER), "Start Timer");
  EXPECT_TRUE(ui.MenuEnabled(ID_CUE_SHUT));
  EXPECT_STREQ(ui.app.LastTextPath, path.c_str());
}

TEST_F(CueViewTest, TheRememberedCueFileIsOfferedOnlyWhileItExists) {
  const std::string path = ui.files.Write("show.txt", "|D5 One");
  ui.app.CntDwnSel = 0;
  std::snprintf(ui.app.LastTextPath, sizeof ui.app.LastTextPath, "%s", path.c_str());
  ASSERT_TRUE(ui.Start());
  // A dialog answered with nullopt is still recorded with its request, so the offered name can be
  // checked without loading anything. The file is there for this request and gone for the next,
  // which must then offer an empty name although LastTextPath was filled before Start.
  ASSERT_TRUE(ui.OpenCueFile(std::nullopt));
  std::filesystem::remove(path);
  ASSERT_TRUE(ui.OpenCueFile(std::nullopt));
  ASSERT_EQ(ui.backend.FileDialogs().size(), 2u);
  EXPECT_EQ(ui.backend.FileDialogs()[0].initialFile, path);
  EXPECT_EQ(ui.backend.FileDialogs()[1].initialFile, "");
}

// One script, the cue to stand on and the exact second line expected there. The name becomes part
// of the test's name, so it may hold only letters, digits and underscores.
struct StatusCase {
  const char* name;
  const char* script;
  int steps;  // arrow-key steps from the first cue
  const char* line;
};

class CueStatusLineTest : public CueViewTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(CueStatusLineTest, TheSecondLineNamesTheCueItsTextAndItsTimes) {
  StartWithoutCountdown();
  ASSERT_TRUE(ui.OpenCueFile(ui.files.Write("show.txt", GetParam().script)));
  // Each right arrow moves on by one cue, so two steps from cue 1 stand on cue 3. Asserting every
  // key press stops the test before a missed step could be mistaken for a wrong line.
  for (int i = 0; i < GetParam().steps; ++i) ASSERT_TRUE(ui.PressKey(VK_RIGHT));
  EXPECT_EQ(CueLine(), GetParam().line);
}

// The excerpt counts line ends as bytes: "Go\r\nnow, a" is exactly ten. A text shorter than ten,
// such as "Late", still gets the dots. A cue without times leaves both fields out but keeps the
// spaces around them, and a start past 24 hours drops only the S field while the duration stays.
INSTANTIATE_TEST_SUITE_P(
    Cues, CueStatusLineTest,
    ::testing::Values(
        StatusCase{"ThirdOfTwelve",
                   "|D10 a|D1 b|S10 D5 Welcome to the show|c|d|e|f|g|h|i|j|k", 2,
                   "Cue:3 of 12  (Welcome to...) S:00:00:10.0   D:00:00:05.0 "},
        StatusCase{"ShortFirstLineSpansTwoLines", "|D5 Go\r\nnow, and more", 0,
                   "Cue:1 of 1  (Go\r\nnow, a...) S:00:00:00.0   D:00:00:05.0 "},
        StatusCase{"UnknownTimes", "|No timing at all", 0, "Cue:1 of 1  (No timing ...)   "},
        StatusCase{"StartWithHours", "|S1:02:05.5 D2 Late", 0, "Cue:1 of 1  (Late...) S:01:02:05.5   D:00:00:02.0 "},
        StatusCase{"StartBeyondADay", "|S24:00:30 D2 Beyond", 0, "Cue:1 of 1  (Beyond...)   D:00:00:02.0 "}),
    [](const auto& info) { return std::string(info.param.name); });

// Each piece of the status line is read on its own, as the window reads text: UTF-8 when it is, else Windows-1252;
// the line is then UTF-8 throughout. The excerpt of a UTF-8 cue ends at the last whole character in its 10 bytes.
struct EncodingCase {
  const char* name;
  // The file name and the script are raw bytes as they lie on disk, each possibly in a different
  // encoding from the other; status is the UTF-8 text expected in the window.
  const char* fileName;
  const char* script;
  const char* status;
};

// GoogleTest finds this overload by argument-dependent lookup when it describes the parameter.
// Without it, a struct like this is printed as a dump of its bytes, which here are pointer values
// that say nothing about the case.
void PrintTo(const EncodingCase& c, std::ostream* os) {
  *os << c.name;
}

class CueStatusEncodingTest : public CueViewTest, public ::testing::WithParamInterface<EncodingCase> {};

TEST_P(CueStatusEncodingTest, EachPieceIsReadInItsOwnEncoding) {
  StartWithoutCountdown();
  ASSERT_TRUE(ui.OpenCueFile(ui.files.Write(GetParam().fileName, GetParam().script)));
  EXPECT_EQ(ui.Text(IDC_CUE_STATUS), GetParam().status);
}

// The ten-byte limit applies to the script's own bytes, before conversion. In "Caf\xE9 cr\xE8me"
// ten bytes are ten characters, while in "Alle Gr\xC3\xBC" nine bytes are eight characters and the
// next one no longer fits. Literals such as "\x9F" "e" are split because a hex escape would
// otherwise take the following "e" as another digit.
INSTANTIATE_TEST_SUITE_P(
    Pieces, CueStatusEncodingTest,
    ::testing::Values(
        // Quotes, dash and apostrophe of a Windows script (93 94 96 92) are characters, not controls.
        EncodingCase{"WindowsScript", "show.txt", "|D5 \x93Hi\x94 \x96 it\x92s over",
                     "CUE FILE:show.txt\rCue:1 of 1  (\u201CHi\u201D \u2013 it\u2019...) S:00:00:00.0   D:00:00:05.0 "},
        // The tenth byte is the first of the two of the sharp s: the excerpt stops before it.
        EncodingCase{"Utf8CutInsideACharacter", "Th\xC3\xA9\xC3\xA2tre.txt",
                     "|D5 Alle Gr\xC3\xBC\xC3\x9F" "e aus K\xC3\xB6ln",
                     "CUE FILE:Th\u00E9\u00E2tre.txt\rCue:1 of 1  (Alle Gr\u00FC...) S:00:00:00.0   D:00:00:05.0 "},
        EncodingCase{"Utf8NameWithAWindowsScript", "Th\xC3\xA9\xC3\xA2tre.txt",
                     "|D5 Caf\xE9 cr\xE8me br\xFBl\xE9" "e",
                     "CUE FILE:Th\u00E9\u00E2tre.txt\r"
                     "Cue:1 of 1  (Caf\u00E9 cr\u00E8me...) S:00:00:00.0   D:00:00:05.0 "},
        EncodingCase{"WindowsNameWithAUtf8Script", "Caf\xE9.txt", "|D5 Gr\xC3\xBC\xC3\x9F" "e",
                     "CUE FILE:Caf\u00E9.txt\rCue:1 of 1  (Gr\u00FC\u00DF" "e...) S:00:00:00.0   D:00:00:05.0 "}),
    [](const auto& info) { return std::string(info.param.name); });

// Under a locale that writes decimal commas (the Qt application takes it from the environment) every number the
// window shows keeps its point, and the movie time box reads back what it shows.
class CommaLocaleTest : public CueViewTest {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so a machine without the locale
  // fails with the message in Missing and the checks do not run under a decimal point.
  void SetUp() override { ASSERT_TRUE(comma.Active()) << CommaLocale::Missing; }

  // As a member of the derived class it is built after ui and destroyed before it. The window is
  // started later, in the test body, so it starts with the locale already in place.
  CommaLocale comma;
};

TEST_F(CommaLocaleTest, StatusLinesAndTheFpsItemKeepTheirPoint) {
  StartWithoutCountdown();
  ASSERT_TRUE(ui.OpenCueFile(ui.files.Write("show.txt", "|S10.5 D2 One")));
  ASSERT_TRUE(ui.OpenMovieFile(ui.files.Write("clip.mp4", "movie")));
  EXPECT_EQ(CueLine(), "Cue:1 of 1  (One...) S:00:00:10.5   D:00:00:02.0 ");
  // The rate and the length of the movie are formatted numbers too, so this one line covers both,
  // and the menu item below must show the same "25.0".
  EXPECT_EQ(ui.Text(IDC_MOVIE_STATUS), "MOVIE FILE:clip.mp4\r320x240 pix,  FPS:25.0,  D:00:01:00.0 ");
  EXPECT_EQ(ui.MenuItemTexts(MenuPosTiming, SubPosMovieFps), Strings{"25.0"});
}

TEST_F(CommaLocaleTest, LeavingTheMovieTimeBoxWithoutAnEditKeepsThePosition) {
  StartWithoutCountdown();
  ASSERT_TRUE(ui.OpenCueFile(ui.files.Write("show.txt", "|No timing")));
  ASSERT_TRUE(ui.OpenMovieFile(ui.files.Write("clip.mp4", "movie")));
  ASSERT_TRUE(ui.Focus(IDC_MOVIE_TIME));
  ASSERT_TRUE(ui.Type(IDC_MOVIE_TIME, "0:45.5"));
  ASSERT_TRUE(ui.Focus(IDC_VOLUME));
  ASSERT_EQ(ui.Text(IDC_MOVIE_TIME), "00:00:45.5 ");
  // The seek made by the typed time is dropped here, so the check below sees only what the second,
  // unedited visit to the box does.
  ui.players->ClearCalls();
  ASSERT_TRUE(ui.Focus(IDC_MOVIE_TIME));
  ASSERT_TRUE(ui.Focus(IDC_VOLUME));
  // Leaving the box reads its text again and seeks to it even without an edit. The shown
  // "00:00:45.5 " must therefore parse back to 45.5, trailing space included; a reader that
  // expected a comma could stop at the point and move the movie to 45.
  EXPECT_EQ(ui.players->CallsOf("Seek"), Strings{"Seek 45.5"});
  EXPECT_EQ(ui.Text(IDC_MOVIE_TIME), "00:00:45.5 ");
}

TEST_F(CueViewTest, ALoadWithTimingErrorsReportsThemAndKeepsTheCues) {
  StartWithoutCountdown();
  // The first cue runs from 0 to 10 s, yet the second starts at 5 s, which is one sequence error:
  // "1C". The error is only reported, and both cues are loaded.
  ASSERT_TRUE(ui.OpenCueFile(ui.files.Write("show.txt", "|S0 D10 One|S5 Two")));
  EXPECT_EQ(ui.MessageBoxTexts(), Strings{"Cue timing errors: 1C\r\rA=Start error\rB=Duration error\rC=Bad sequence"});
  EXPECT_EQ(CueLine().substr(0, 10), "Cue:1 of 2");
}

// A FIFO named like a script passes the dialog's filter; nobody writes to it, and the command must not wait for
// a writer: it is refused at once and the loaded script stays.
TEST_F(CueViewTest, AFifoNamedLikeAScriptIsRefusedAtOnceAndTheLoadedOneStays) {
  StartWithoutCountdown();
  ASSERT_TRUE(ui.OpenCueFile(ui.files.Write("show.txt", "|D5 One|D5 Two")));
  const std::string fifo = (ui.files.Path() / "pipe.txt").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  ASSERT_TRUE(ui.OpenCueFile(fifo));
  EXPECT_EQ(ui.LastMessageBox(), "Unable to open file:pipe.txt\rnot a regular file");
  // "CUE FILE:show.txt" is 17 characters long, so the prefix check covers the whole file name and
  // leaves out the cue line.
  EXPECT_EQ(ui.Text(IDC_CUE_STATUS).substr(0, 17), "CUE FILE:show.txt");
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "One");
}

TEST_F(CueViewTest, AFileThatCannotBeOpenedIsReportedAndTheLoadedOneStays) {
  StartWithoutCountdown();
  ASSERT_TRUE(ui.OpenCueFile(ui.files.Write("show.txt", "|D5 One|D5 Two")));
  // Standing on the second cue makes the check sharper: if the failed open had reloaded or reset
  // the script, the box would show "One" again.
  ASSERT_TRUE(ui.PressKey(VK_RIGHT));
  ASSERT_TRUE(ui.OpenCueFile((ui.files.Path() / "missing.txt").string()));
  EXPECT_EQ(ui.LastMessageBox(), "Unable to open file:missing.txt\rNo such file or directory");
  EXPECT_EQ(ui.Text(IDC_CUE_STATUS).substr(0, 17), "CUE FILE:show.txt");
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Two");
  EXPECT_EQ(ui.Text(IDC_TIMER), "Start Timer");
}

TEST_F(CueViewTest, ACancelledOpenStillStopsTheRun) {
  StartWithoutCountdown();
  ASSERT_TRUE(ui.OpenCueFile(ui.files.Write("show.txt", "|D5 One|D5 Two")));
  ASSERT_TRUE(ui.Click(IDC_TIMER));
  ui.Advance(1000);
  ASSERT_TRUE(ui.OpenCueFile(std::nullopt));
  EXPECT_EQ(ui.Text(IDC_TIMER), "Start Timer");
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "One");
  // One second of the run has passed, so 4 s of the first cue and 5 s of the second were left. Ten
  // more seconds would have carried a running timer past both; the text staying at "One" shows
  // that it really stopped, not just that the button changed.
  ui.Advance(10000);
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "One");
}

TEST_F(CueViewTest, ShutCueFileHidesTheCueControlsAndGreysItself) {
  StartWithoutCountdown();
  ASSERT_TRUE(ui.OpenCueFile(ui.files.Write("show.txt", "|D5 One")));
  ASSERT_TRUE(ui.ChooseMenu(ID_CUE_SHUT));
  for (int id : {IDC_CUE_STATUS, IDC_CUE_TEXT, IDC_CUE_SPIN, IDC_FONT_SIZE, IDC_FONT_SIZE_LABEL, IDC_TIMER}) {
    EXPECT_FALSE(ui.Visible(id)) << "control " << id;
  }
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "");
  EXPECT_FALSE(ui.MenuEnabled(ID_CUE_SHUT));
  // Hiding the controls is not enough: the list itself must be emptied.
  EXPECT_EQ(ui.dlg->cueList.count, 0);
}

TEST_F(CueViewTest, TheSpinnerStepsTheCueAndStopsARun) {
  StartWithoutCountdown();
  ASSERT_TRUE(ui.OpenCueFile(ui.files.Write("show.txt", "|D5 One|D5 Two|D5 Three")));
  ASSERT_TRUE(ui.Click(IDC_TIMER));
  // The click comes during a run, so one action has to move the text, the spinner's number and the
  // status line together and also put the button back.
  ASSERT_TRUE(ui.ClickSpin(1));
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Two");
  EXPECT_EQ(ui.SpinPos(), 2);
  EXPECT_EQ(CueLine().substr(0, 10), "Cue:2 of 3");
  EXPECT_EQ(ui.Text(IDC_TIMER), "Start Timer");
}

TEST_F(CueViewTest, TheSpinnerRefusesToStepPastEitherEndWithoutStoppingTheRun) {
  StartWithoutCountdown();
  ASSERT_TRUE(ui.OpenCueFile(ui.files.Write("show.txt", "|D5 One|D5 Two")));
  ASSERT_TRUE(ui.Click(IDC_TIMER));
  // The click itself is delivered, but the position is already at the lower limit, so nothing
  // moves and the run goes on.
  ASSERT_TRUE(ui.ClickSpin(-1));
  EXPECT_EQ(ui.SpinPos(), 1);
  EXPECT_EQ(ui.Text(IDC_TIMER), "Running...");
  // Five seconds use up exactly the first cue's duration. The run itself moves on to the last cue,
  // which sets up the same refusal at the upper end.
  ui.Advance(5000);
  ASSERT_EQ(ui.Text(IDC_CUE_TEXT), "Two");
  ASSERT_TRUE(ui.ClickSpin(1));
  EXPECT_EQ(ui.SpinPos(), 2);
  EXPECT_EQ(ui.Text(IDC_TIMER), "Running...");
}

TEST_F(CueViewTest, TheFontSizeListGivesTheCueTextANewArialFont) {
  StartWithoutCountdown();
  ASSERT_TRUE(ui.OpenCueFile(ui.files.Write("show.txt", "|D5 One")));
  // The index picks a size given in tenths of a point: entry 0 gives 400, which is 40 points, and
  // entry 5 gives 50, which is 5 points.
  ASSERT_TRUE(ui.SelectFontSize(0));
  EXPECT_EQ(ui.dlg->FntSizSel, 0);
  FontRecord font;
  ASSERT_TRUE(GetFontRecord(reinterpret_cast<HFONT>(SendMessage(ui.Item(IDC_CUE_TEXT), WM_GETFONT, 0, 0)), &font));
  EXPECT_EQ(font.face, "Arial");
  EXPECT_EQ(font.pointSizeTenths, 400);
  ASSERT_TRUE(ui.SelectFontSize(5));
  ASSERT_TRUE(GetFontRecord(reinterpret_cast<HFONT>(SendMessage(ui.Item(IDC_CUE_TEXT), WM_GETFONT, 0, 0)), &font));
  EXPECT_EQ(font.pointSizeTenths, 50);
  // A control only borrows the font it is given through WM_SETFONT, so its owner has to keep the
  // handle alive while the control uses it. Comparing the handles after a second change shows that
  // the dialog holds the new font and not the earlier one.
  EXPECT_EQ(static_cast<HFONT>(*ui.dlg->cueFont),
            reinterpret_cast<HFONT>(SendMessage(ui.Item(IDC_CUE_TEXT), WM_GETFONT, 0, 0)))
      << "the dialog keeps the font the box uses";
}

TEST_F(CueViewTest, AnotherDelimiterReReadsTheFileAtOnce) {
  StartWithoutCountdown();
  ASSERT_TRUE(ui.OpenCueFile(ui.files.Write("show.txt", "|D5 One#Two|D5 Three#Four")));
  ASSERT_TRUE(ui.PressKey(VK_RIGHT));
  ASSERT_EQ(CueLine().substr(0, 10), "Cue:2 of 2");
  ASSERT_TRUE(ui.ChooseMenu(ID_DELIM_FIRST + 1));  // "#"
  EXPECT_TRUE(ui.MenuChecked(ID_DELIM_FIRST + 1));
  EXPECT_FALSE(ui.MenuChecked(ID_DELIM_FIRST));
  // Cut at "#", the file gives "|D5 One", "Two|D5 Three" and "Four". The text before the first
  // delimiter counts as a cue, and "|" is now an ordinary character, so it shows up in the box.
  EXPECT_EQ(CueLine().substr(0, 10), "Cue:1 of 3") << "the cues are cut anew and the first is current";
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "|D5 One");
  EXPECT_EQ(ui.SpinPos(), 1);
}

// The spinner's number follows the current cue after every load, so its next
// click steps from the cue on show.
TEST_F(CueViewTest, AfterANewFileTheSpinnerStepsFromTheFirstCue) {
  StartWithoutCountdown();
  ASSERT_TRUE(ui.OpenCueFile(ui.files.Write("one.txt", "|D5 A1|D5 A2|D5 A3")));
  ASSERT_TRUE(ui.ClickSpin(1));
  ASSERT_TRUE(ui.ClickSpin(1));
  ASSERT_EQ(ui.Text(IDC_CUE_TEXT), "A3");
  // The spinner stood at 3 in the old file. The new one has four cues, so a number left at 3 would
  // still be valid and the next click would show "B4" instead of "B2".
  ASSERT_TRUE(ui.OpenCueFile(ui.files.Write("two.txt", "|D5 B1|D5 B2|D5 B3|D5 B4")));
  ASSERT_EQ(ui.Text(IDC_CUE_TEXT), "B1");
  ASSERT_TRUE(ui.ClickSpin(1));
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "B2");
}

TEST_F(CueViewTest, AnotherDelimiterWithoutACueFileOnlyMovesTheTick) {
  StartWithoutCountdown();
  // With no file loaded there is nothing to read again, so the choice must neither report an error
  // nor bring up the cue controls.
  ASSERT_TRUE(ui.ChooseMenu(ID_DELIM_FIRST + 3));
  EXPECT_TRUE(ui.MenuChecked(ID_DELIM_FIRST + 3));
  EXPECT_EQ(ui.dlg->delimiter, '^');
  EXPECT_TRUE(ui.MessageBoxTexts().empty());
  EXPECT_FALSE(ui.Visible(IDC_CUE_TEXT));
}

TEST_F(CueViewTest, AFailedReReadKeepsTheCuesAndTheNewDelimiter) {
  StartWithoutCountdown();
  const std::string path = ui.files.Write("show.txt", "|D5 One#Two|D5 Three");
  ASSERT_TRUE(ui.OpenCueFile(path));
  // Removing the file after it was loaded makes the re-read fail. The delimiter is not rolled back
  // by that failure.
  std::filesystem::remove(path);
  ASSERT_TRUE(ui.ChooseMenu(ID_DELIM_FIRST + 1));
  EXPECT_EQ(ui.LastMessageBox(), "Unable to open file:show.txt\rNo such file or directory");
  EXPECT_EQ(CueLine().substr(0, 10), "Cue:1 of 2");
  EXPECT_EQ(ui.dlg->delimiter, '#');
}

TEST_F(CueViewTest, TheMuteButtonSwapsItsPictureAndLocksTheVolume) {
  StartWithoutCountdown();
  ASSERT_TRUE(ui.OpenMovieFile(ui.files.Write("clip.mp4", "movie")));
  ASSERT_EQ(ui.dlg->muteButton.ShownBitmapId(), IDB_MUTE_OFF);
  ASSERT_TRUE(ui.Click(IDC_MUTE));
  EXPECT_TRUE(ui.dlg->Mute);
  EXPECT_EQ(ui.dlg->muteButton.ShownBitmapId(), IDB_MUTE_ON);
  EXPECT_FALSE(ui.Enabled(IDC_VOLUME));
  // The second click has to undo all three effects of the first: the flag, the picture and the
  // locked slider.
  ASSERT_TRUE(ui.Click(IDC_MUTE));
  EXPECT_FALSE(ui.dlg->Mute);
  EXPECT_EQ(ui.dlg->muteButton.ShownBitmapId(), IDB_MUTE_OFF);
  EXPECT_TRUE(ui.Enabled(IDC_VOLUME));
}

class TypedMoviePositionTest : public CueViewTest {
 protected:
  // A 60 s movie and a cue without a start point, so the time field is live.
  void SetUp() override {
    StartWithoutCountdown();
    ASSERT_TRUE(ui.OpenCueFile(ui.files.Write("show.txt", "|No timing")));
    ASSERT_TRUE(ui.OpenMovieFile(ui.files.Write("clip.mp4", "movie")));
    ASSERT_TRUE(ui.Enabled(IDC_MOVIE_TIME));
    // Calls made while the movie was being opened are dropped, so that each test counts only the
    // seeks caused by its own typing.
    ui.players->ClearCalls();
  }
};

TEST_F(TypedMoviePositionTest, ATimeWithinTheMovieMovesItWhenTheFieldLosesTheFocus) {
  ASSERT_TRUE(ui.Focus(IDC_MOVIE_TIME));
  ASSERT_TRUE(ui.Type(IDC_MOVIE_TIME, "0:45"));
  // Typing alone must not move the movie, since a half-typed time would already be read as a
  // position; the value is taken when the focus leaves.
  EXPECT_TRUE(ui.players->CallsOf("Seek").empty());
  ASSERT_TRUE(ui.Focus(IDC_VOLUME));
  EXPECT_EQ(ui.players->CallsOf("Seek"), Strings{"Seek 45"});
  EXPECT_EQ(ui.Text(IDC_MOVIE_TIME), "00:00:45.0 ");
  // 45 s of a 60 s movie is three quarters, which is 750 on a slider scale of 1000.
  EXPECT_EQ(ui.SliderPos(IDC_MOVIE_POS), 750);
}

TEST_F(TypedMoviePositionTest, EnterAppliesTheTypedTimeWithoutClosingAnything) {
  ASSERT_TRUE(ui.Focus(IDC_MOVIE_TIME));
  ASSERT_TRUE(ui.Type(IDC_MOVIE_TIME, "0:00:12.5"));
  // In a dialog, Enter normally presses the default button, which could close the window. Here it
  // has to apply the field and leave the dialog open.
  ASSERT_TRUE(ui.PressKey(VK_RETURN));
  EXPECT_EQ(ui.players->CallsOf("Seek"), Strings{"Seek 12.5"});
  EXPECT_EQ(ui.Text(IDC_MOVIE_TIME), "00:00:12.5 ");
  EXPECT_TRUE(ui.IsOpen());
}

TEST_F(TypedMoviePositionTest, ATimeBeyondTheMovieIsUndone) {
  const std::string before = ui.Text(IDC_MOVIE_TIME);
  ASSERT_TRUE(ui.Focus(IDC_MOVIE_TIME));
  // 1:30 is 90 s, beyond the 60 s movie, so no seek is made and the field returns to the text it
  // had before the edit.
  ASSERT_TRUE(ui.Type(IDC_MOVIE_TIME, "1:30"));
  ASSERT_TRUE(ui.PressKey(VK_RETURN));
  EXPECT_TRUE(ui.players->CallsOf("Seek").empty());
  EXPECT_EQ(ui.Text(IDC_MOVIE_TIME), before);
}
}  // namespace

// Opening and shutting a movie from the Movie file menu, against the
// recording players, and the movie pane's part in a run.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "movie/dialog/CMovPan.h"
#include "platform/core/BusyWait.h"
#include "run/RunTimers.h"
#include "platform/core/CFileDialog.h"
#include "platform/core/FileFilter.h"
#include "platform/core/Gdi.h"
#include "platform/core/Input.h"
#include "platform/core/MessageLoop.h"
#include "platform/core/Paint.h"
#include "resources/ResourceIds.h"
#include "tests/testing/DialogDriver.h"
#include "tests/ui/testing/WindowReadings.h"

namespace {

using Strings = std::vector<std::string>;

// Drives the dialog through its menus, buttons and keys while recording players stand in for the
// real ones. A test sets how the windowless and the windowed player are to behave, opens a file
// through the menu, then reads the outcome from the dialog's fields, from the text and visibility
// of its controls, and from the players' list of calls. OpenMovieFile returns true even when no
// player could open the file, so its result does not tell whether a movie is loaded. gtest builds
// a new fixture, and with it a new ui, for each test.
class MovieCommandsTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp makes gtest skip the test body, so the bodies can use ui.dlg without
  // checking that the window came up.
  void SetUp() override { ASSERT_TRUE(ui.Start()); }

  // Not the opposite of MovieHidden: with some of the controls visible and others not, both return
  // false. A test must therefore ask for the state it expects instead of negating the other one.
  // IDC_PLAY is left out here, so a true result says nothing about that button.
  bool MovieShown() const {
    for (int id : {IDC_MOVIE_STATUS, IDC_MOVIE_PANE, IDC_MOVIE_POS, IDC_MOVIE_TIME, IDC_MUTE, IDC_VOLUME}) {
      if (!ui.Visible(id)) return false;
    }
    return true;
  }
  bool MovieHidden() const {
    // IDC_PLAY belongs to this list though MovieShown does not ask for it: without a movie it must
    // be gone too.
    for (int id : {IDC_MOVIE_STATUS, IDC_MOVIE_PANE, IDC_MOVIE_POS, IDC_MOVIE_TIME, IDC_MUTE, IDC_VOLUME, IDC_PLAY}) {
      if (ui.Visible(id)) return false;
    }
    return true;
  }

  DialogDriver ui;
};

TEST_F(MovieCommandsTest, OpeningAMovieShowsItsControlsAndRemembersItsPath) {
  const std::string movie = ui.files.Write("clip.mp4", "");
  // Stops the test here if the command itself fails, since the checks below would then only repeat
  // that one cause.
  ASSERT_TRUE(ui.OpenMovieFile(movie));
  EXPECT_STREQ(ui.dlg->moviePath, movie.c_str());
  EXPECT_STREQ(ui.app.LastMoviePath, movie.c_str());
  EXPECT_TRUE(MovieShown());
  // The 20 characters are "MOVIE FILE:" (11), "clip.mp4" (8) and the carriage return (1). What
  // follows the first line is left unchecked.
  EXPECT_EQ(ui.Text(IDC_MOVIE_STATUS).substr(0, 20), "MOVIE FILE:clip.mp4\r");
  EXPECT_TRUE(ui.MenuEnabled(ID_MOVIE_SHUT));
  EXPECT_EQ(ui.players->CallsOf("SetVolume").back(), "SetVolume 10000");
}

// The open lets messages through: the cues' timing message it shows (the
// script has a gap) is where a close (the close box, a stop signal) can come.
// The window goes with its player, and the open stops there instead of making
// ready the player that is gone.
TEST_F(MovieCommandsTest, AWindowClosedDuringAnOpenEndsTheOpen) {
  // One runs from 0 to 1 and Two starts at 5, which leaves a gap of 4 seconds for the timing
  // message. The next check makes sure the message did come, as the test needs that box to close
  // the window from.
  ASSERT_TRUE(ui.OpenCueFile(ui.files.Write("show.txt", "|S0 D1 One|S5 D1 Two")));
  ASSERT_NE(ui.LastMessageBox().find("Cue timing errors"), std::string::npos) << "the script shows its gap";
  const std::string movie = ui.files.Write("clip.mp4", "");
  int boxes = 0;
  ui.backend.SetMessageBoxResponder([&](const MessageBoxRequest&) {
    // Only the first box sends the close. Later ones are just counted and answered, so an open
    // that carries on shows up as a count above 1.
    if (++boxes == 1) ::SendMessage(ui.dlg->m_hWnd, WM_CLOSE, 0, 0);
    return IDOK;
  });
  // The result is not asserted, because the window the command was sent to is expected to be gone
  // when it returns.
  ui.OpenMovieFile(movie);
  EXPECT_EQ(1, boxes) << "the open went on after the window had gone";
  EXPECT_FALSE(ui.IsOpen());
  EXPECT_STREQ(ui.app.LastMoviePath, movie.c_str()) << "the settings keep the movie";
}

// The backend keeps every file dialog request in order, so index 0, 1 and 2 below are the three
// opens of this test: nothing remembered, a remembered file that exists, and a remembered file
// that has been removed.
TEST_F(MovieCommandsTest, TheOpenDialogOffersMovieFilesAndTheRememberedOneWhileItExists) {
  const std::string movie = ui.files.Write("clip.mp4", "");
  ASSERT_TRUE(ui.OpenMovieFile(movie));
  ASSERT_EQ(ui.backend.FileDialogs().size(), 1u);
  const FileDialogRequest& first = ui.backend.FileDialogs()[0];
  EXPECT_TRUE(first.open);
  // The dialog's types, in order: the four classic ones first and unchanged,
  // then the other containers GStreamer plays, then everything.
  const std::vector<FileFilter> entries = ParseFileFilter(first.filter);
  // Fatal, because the lines below index entries 0 to 2.
  ASSERT_EQ(entries.size(), 3u) << first.filter;
  EXPECT_EQ(entries[0].description, "Movie files (*.avi,*.wmv,*.mpg,*.mp4)");
  EXPECT_EQ(entries[0].patterns, (Strings{"*.avi", "*.wmv", "*.mpg", "*.mp4"}));
  for (const char* type : {"*.mov", "*.mxf", "*.mkv", "*.webm", "*.ts"}) {
    EXPECT_NE(std::find(entries[1].patterns.begin(), entries[1].patterns.end(), type), entries[1].patterns.end())
        << type;
    // The description has to name the type as well as the pattern list; substr(1) drops the star,
    // so "*.mov" is looked for as ".mov".
    EXPECT_NE(entries[1].description.find(std::string(type).substr(1)), std::string::npos) << type;
  }
  EXPECT_EQ(entries[2].description, "All files (*)");
  EXPECT_EQ(entries[2].patterns, Strings{"*"});
  EXPECT_EQ(first.defaultExtension, "mp4");
  // Both flags are masked out and compared together, so the test fails if either is missing but
  // allows others beside them.
  EXPECT_EQ(first.flags & (OFN_FILEMUSTEXIST | OFN_HIDEREADONLY), OFN_FILEMUSTEXIST | OFN_HIDEREADONLY);
  EXPECT_EQ(first.initialFile, "");

  ASSERT_TRUE(ui.OpenMovieFile(movie));
  EXPECT_EQ(ui.backend.FileDialogs()[1].initialFile, movie);

  // The settings still hold this path; only the file behind it goes. That separates "nothing
  // remembered" from "remembered but no longer there".
  std::filesystem::remove(movie);
  ASSERT_TRUE(ui.OpenMovieFile(ui.files.Write("other.mp4", "")));
  EXPECT_EQ(ui.backend.FileDialogs()[2].initialFile, "") << "a file that is gone is not offered";
}

TEST_F(MovieCommandsTest, ACancelledDialogChangesNothing) {
  ui.backend.SetFileDialogResponder([](const FileDialogRequest&, std::string*) { return false; });
  ASSERT_TRUE(ui.ChooseMenu(ID_MOVIE_OPEN));
  // The one player is made when the window starts. A count of 1 shows that the cancel came before
  // another was made for a new movie.
  EXPECT_EQ(ui.players->playersMade, 1);
  EXPECT_EQ(ui.players->CountOf("Open"), 0);
  EXPECT_TRUE(MovieHidden());
  EXPECT_STREQ(ui.app.LastMoviePath, "");
}

TEST_F(MovieCommandsTest, WhenBothPlayersFailTheOperatorIsToldAndNoMovieIsLoaded) {
  // The open tries the windowless player first and the windowed one second, so both must refuse
  // for the open to fail. The two Open calls counted at the end are these two attempts.
  ui.players->windowless.open = false;
  ui.players->windowed.open = false;
  const std::string movie = ui.files.Write("song.mp4", "");
  ASSERT_TRUE(ui.OpenMovieFile(movie));
  // The message names the file without its folder and extension: "song" for song.mp4.
  EXPECT_EQ(ui.MessageBoxTexts(), (Strings{"Failed to open movie:song"}));
  EXPECT_STREQ(ui.dlg->moviePath, "");
  EXPECT_STREQ(ui.app.LastMoviePath, movie.c_str()) << "a file that failed is still offered next time";
  EXPECT_TRUE(MovieHidden());
  EXPECT_FALSE(ui.MenuEnabled(ID_MOVIE_SHUT));
  EXPECT_EQ(ui.players->CountOf("Open"), 2);
}

TEST_F(MovieCommandsTest, AFileThatSaidNothingToTheFirstPlayerIsNotTriedAgain) {
  ui.players->windowless.open = false;
  // A refusal and a timeout are told apart by this flag. Without it the failed open would go on to
  // the windowed player and the count of Open calls would be 2, as in the test above.
  ui.players->windowless.openTimedOut = true;
  ASSERT_TRUE(ui.OpenMovieFile(ui.files.Write("stalled.mp4", "")));
  EXPECT_EQ(ui.MessageBoxTexts(), (Strings{"Failed to open movie:stalled"}));
  EXPECT_EQ(ui.players->CountOf("Open"), 1) << "the windowed player would wait as long";
  EXPECT_TRUE(MovieHidden());
}

TEST_F(MovieCommandsTest, AfterAFailedOpenTheScriptCanRunAtOnceWithoutTheMovie) {
  ASSERT_TRUE(ui.OpenCueFile(ui.files.Write("show.txt", "|S1 D2 One")));
  ui.players->windowless.open = false;
  ui.players->windowed.open = false;
  ASSERT_TRUE(ui.OpenMovieFile(ui.files.Write("song.mp4", "")));
  ASSERT_EQ(ui.MessageBoxTexts(), (Strings{"Failed to open movie:song"}));
  // The timer button depends on the cue and not on the movie: One has a duration (D2), so it can
  // be started as soon as the message box is answered.
  EXPECT_TRUE(ui.Visible(IDC_TIMER));
  EXPECT_EQ(ui.Text(IDC_TIMER), "Start Timer");
}

TEST_F(MovieCommandsTest, AMovieTheWindowlessPlayerRefusesPlaysInTheWindowedOne) {
  ui.players->windowless.open = false;
  const std::string movie = ui.files.Write("clip.avi", "");
  ASSERT_TRUE(ui.OpenMovieFile(movie));
  EXPECT_TRUE(ui.MessageBoxTexts().empty());
  EXPECT_STREQ(ui.dlg->moviePath, movie.c_str());
  char name[256] = {};
  // The renderer's name tells which kind of player is in place, as both are reached through the
  // same pointer.
  ui.dlg->player->GetRendererName(name);
  EXPECT_STREQ(name, "Legacy Video Renderer");
  EXPECT_EQ(ui.players->playersMade, 3);     // the first, the refusing windowless one, the windowed one
  EXPECT_EQ(ui.players->playersDeleted, 2);
}

// The new movie is opened beside the loaded one: a file that fails costs the
// operator nothing, and the loaded movie goes only once the new one is open.
TEST_F(MovieCommandsTest, AFailedOpenLeavesTheLoadedMovieInPlace) {
  ASSERT_TRUE(ui.OpenCueFile(ui.files.Write("show.txt", "|S10 D5 One")));
  const std::string first = ui.files.Write("first.mp4", "");
  ASSERT_TRUE(ui.OpenMovieFile(first));
  // Kept only to compare addresses: the same movie path could also be shown by a new player that
  // had opened the first file again.
  const CDS* loaded = ui.dlg->player.get();
  // Forgets the first open, so that the ClearPath count and the last Seek below belong to the
  // failed one.
  ui.players->ClearCalls();
  ui.players->windowless.open = false;
  ui.players->windowed.open = false;
  ASSERT_TRUE(ui.OpenMovieFile(ui.files.Write("second.mp4", "")));
  EXPECT_EQ(ui.MessageBoxTexts(), (Strings{"Failed to open movie:second"}));
  EXPECT_STREQ(ui.dlg->moviePath, first.c_str());
  EXPECT_EQ(ui.dlg->player.get(), loaded) << "the player of the loaded movie stays";
  EXPECT_EQ(ui.players->CountOf("ClearPath"), 0);
  // Players made for the attempt must be deleted again. One player alive means made minus deleted
  // is 1, whatever number the attempt used.
  EXPECT_EQ(ui.players->playersDeleted, ui.players->playersMade - 1) << "only the loaded movie's player is left";
  EXPECT_TRUE(MovieShown());
  EXPECT_TRUE(ui.MenuEnabled(ID_MOVIE_SHUT));
  EXPECT_EQ(ui.Text(IDC_TIMER), "Start Timer");
  EXPECT_EQ(ui.players->CallsOf("Seek").back(), "Seek 10") << "the loaded movie waits at the cue's start point";
}

TEST_F(MovieCommandsTest, AnotherMovieReplacesTheLoadedOneOnlyOnceItHasOpened) {
  ASSERT_TRUE(ui.OpenMovieFile(ui.files.Write("first.mp4", "")));
  // Needed for the order check: find returns the first match, which must not be a call left from
  // opening first.mp4.
  ui.players->ClearCalls();
  const std::string second = ui.files.Write("second.mp4", "");
  ASSERT_TRUE(ui.OpenMovieFile(second));
  const auto& calls = ui.players->calls;
  const auto opened = std::find(calls.begin(), calls.end(), "Open " + second);
  const auto cleared = std::find(calls.begin(), calls.end(), "ClearPath");
  // Both calls must have been found before their positions are compared. A missing ClearPath would
  // give end(), which lies behind every call and would pass the comparison.
  ASSERT_NE(opened, calls.end());
  ASSERT_NE(cleared, calls.end());
  EXPECT_LT(opened - calls.begin(), cleared - calls.begin()) << "opened first, then the old player let go";
  EXPECT_STREQ(ui.dlg->moviePath, second.c_str());
  EXPECT_EQ(ui.players->playersDeleted, ui.players->playersMade - 1);
}

// A picture without a size cannot be fitted into the pane.
TEST_F(MovieCommandsTest, AMovieWithoutAPictureSizeIsNotOpened) {
  // Each player lacks a different dimension, so the test covers a zero width and a zero height in
  // one open. Were either let through, the open would succeed and no message would come.
  ui.players->windowless.width = 0;
  ui.players->windowed.height = 0;
  ASSERT_TRUE(ui.OpenMovieFile(ui.files.Write("flat.mp4", "")));
  EXPECT_EQ(ui.MessageBoxTexts(), (Strings{"Failed to open movie:flat"}));
  EXPECT_STREQ(ui.dlg->moviePath, "");
}

TEST_F(MovieCommandsTest, AFailedVideoPreparationIsReportedAndLeavesNoMovie) {
  // The file opens here and the failure comes one step later, when the video is prepared. The
  // operator sees the same message as for a file that would not open.
  ui.players->windowless.prepareVideo = false;
  ASSERT_TRUE(ui.OpenMovieFile(ui.files.Write("clip.mp4", "")));
  EXPECT_EQ(ui.MessageBoxTexts(), (Strings{"Failed to open movie:clip"}));
  EXPECT_STREQ(ui.dlg->moviePath, "");
  EXPECT_FALSE(ui.Visible(IDC_MOVIE_PANE));
  // Differs from shutting a movie, which leaves player null. Code that runs after a failed
  // preparation still finds a player, but an empty moviePath.
  EXPECT_NE(ui.dlg->player, nullptr) << "the player that failed stays";
}

TEST_F(MovieCommandsTest, AFrameRateOfNoUseGivesWayToTheChosenOne) {
  // Zero, a negative rate and one above 1000 are refused, and so is exactly 1.0. In each case the
  // movie still opens, and 25 is used for both the movie and the script's timing.
  for (double rate : {0.0, 1.0, 1000.5, -25.0}) {
    ui.players->windowless.fps = rate;
    ASSERT_TRUE(ui.OpenMovieFile(ui.files.Write("clip.mp4", "")));
    EXPECT_EQ(ui.dlg->movieFps, 25.0) << rate;
    EXPECT_EQ(ui.dlg->fps, 25.0) << rate;
    EXPECT_EQ(ui.MenuItemTexts(MenuPosTiming, SubPosMovieFps), (Strings{"25.0"})) << rate;
  }
}

TEST_F(MovieCommandsTest, MutedTheNewMovieStartsSilent) {
  ASSERT_TRUE(ui.OpenCueFile(ui.files.Write("show.txt", "|One")));
  ASSERT_TRUE(ui.OpenMovieFile(ui.files.Write("clip.mp4", "")));
  ASSERT_TRUE(ui.Click(IDC_MUTE));
  ui.players->ClearCalls();
  ASSERT_TRUE(ui.OpenMovieFile(ui.files.Write("clip.mp4", "")));
  // The whole list is compared, not just its last entry: a SetVolume 10000 before the 0 would let
  // a moment of sound through.
  EXPECT_EQ(ui.players->CallsOf("SetVolume"), (Strings{"SetVolume 0"}));
}

TEST_F(MovieCommandsTest, APathLongerThan255CharactersIsRefusedWhole) {
  ASSERT_TRUE(ui.OpenMovieFile(ui.files.Write("first.mp4", "")));
  const std::string kept = ui.app.LastMoviePath;
  // 1 + 300 + 4 = 305 characters, well over the limit. The path is refused as a whole, so neither
  // moviePath nor the remembered path may hold a cut-off piece of it.
  const std::string tooLong = "/" + std::string(300, 'm') + ".mp4";
  ASSERT_TRUE(ui.OpenMovieFile(tooLong));
  ASSERT_EQ(ui.MessageBoxTexts().size(), 1u);
  // rfind with position 0 can match only at the start, so this is a prefix test. The long name
  // that follows is not compared.
  EXPECT_EQ(ui.MessageBoxTexts()[0].rfind("Failed to open movie:", 0), 0u);
  EXPECT_EQ(std::string(ui.app.LastMoviePath), kept);
  EXPECT_STREQ(ui.dlg->moviePath, kept.c_str()) << "the movie that was open stays open";
}

TEST_F(MovieCommandsTest, ShuttingTheMovieDeletesThePlayerAndTheScriptRunsWithoutIt) {
  ASSERT_TRUE(ui.OpenCueFile(ui.files.Write("show.txt", "|S0 D5 One|D5 Two|S20 Three")));
  ASSERT_TRUE(ui.OpenMovieFile(ui.files.Write("clip.mp4", "")));
  ASSERT_EQ(ui.Text(IDC_TIMER), "Start Timer");
  ASSERT_TRUE(ui.ChooseMenu(ID_MOVIE_SHUT));
  EXPECT_EQ(ui.dlg->player, nullptr);
  // Equal counts mean no player is left, where a loaded movie would keep one.
  EXPECT_EQ(ui.players->playersDeleted, ui.players->playersMade);
  EXPECT_STREQ(ui.dlg->moviePath, "");
  EXPECT_TRUE(MovieHidden());
  EXPECT_FALSE(ui.MenuEnabled(ID_MOVIE_SHUT));
  EXPECT_TRUE(ui.Visible(IDC_CUE_TEXT));
  EXPECT_TRUE(ui.Visible(IDC_TIMER)) << "a cue with a duration runs without a movie";
  EXPECT_EQ(ui.Text(IDC_TIMER), "Start Timer");
}

// The pipeline's notification reaches the pane; the movie's end stops the run
// at the cue it had got to.
TEST_F(MovieCommandsTest, TheMoviesEndReportedToThePaneStopsARun) {
  // Without a countdown the click on the timer button leads straight to Running, which the next
  // assertion relies on.
  ASSERT_TRUE(ui.ChooseMenu(ID_COUNTDOWN_FIRST));  // no countdown
  ASSERT_TRUE(ui.OpenCueFile(ui.files.Write("show.txt", "|S0 D10 One|S10 D10 Two")));
  ASSERT_TRUE(ui.OpenMovieFile(ui.files.Write("clip.mp4", "")));
  ASSERT_TRUE(ui.Click(IDC_TIMER));
  ASSERT_EQ(ui.dlg->runState, RunState::Running);

  // The notification carries no event itself. The event has to wait in the player before the
  // message is posted, since the pane's handler fetches it from there.
  ui.players->pendingEvents.push_back({4, 0, 0});  // not an end
  PostMessage(ui.Item(IDC_MOVIE_PANE), WM_GRAPHNOTIFY, 0, 0);
  ui.RunPending();
  EXPECT_EQ(ui.dlg->runState, RunState::Running);

  ui.players->pendingEvents.push_back({1, 0, 0});  // the movie's end
  PostMessage(ui.Item(IDC_MOVIE_PANE), WM_GRAPHNOTIFY, 0, 0);
  ui.RunPending();
  EXPECT_EQ(ui.dlg->runState, RunState::Ready);
  EXPECT_EQ(ui.Text(IDC_TIMER), "Start Timer");
  // The run was still in its first cue, so stopping must leave One in the box and not step on to
  // Two.
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "One");
}

// What the window does while a player takes its time to open a movie (a real
// one waits for the streams and the first frame): it says so, repaints, runs
// its timers, and keeps the operator's keys for after the open.
TEST_F(MovieCommandsTest, ASlowOpenSaysSoRepaintsRunsTimersAndKeepsKeysForAfter) {
  ASSERT_TRUE(ui.OpenCueFile(ui.files.Write("show.txt", "|D10 First cue|D5 Second")));
  ASSERT_TRUE(ui.Click(IDC_TIMER));
  // Uses up the countdown exactly, so the cue's full 10 seconds are still on the clock when the
  // open begins.
  ui.Advance(5000);  // the countdown
  ASSERT_EQ(ui.Text(IDC_TIMER), "Running...");
  ASSERT_EQ(ui.Text(IDC_CLOCK), "00:00:10.0 ");
  const std::string movie = ui.files.Write("clip.mp4", "");

  // Filled in while the open is under way and checked after it, because these states last only as
  // long as the open does.
  struct Seen {
    std::string status;
    bool statusShown = false;
    std::string clock;
    std::string timer;
    bool repainted = false;
    bool keyWaiting = false;
  } seen;
  ui.players->duringOpen = [&] {
    seen.status = ui.Text(IDC_MOVIE_STATUS);
    seen.statusShown = ui.Visible(IDC_MOVIE_STATUS);
    InjectKeyDown(VK_ESCAPE);  // would end the run at once
    InvalidateRect(ui.dlg->m_hWnd, nullptr, TRUE);
    // The clock jumps 2.5 seconds, and KeepPaintingWhileBusy then lets the due timers and paints
    // through: 10.0 less 2.5 gives the 7.5 expected below.
    ui.backend.MoveClock(2500);
    KeepPaintingWhileBusy();
    seen.clock = ui.Text(IDC_CLOCK);
    seen.timer = ui.Text(IDC_TIMER);
    RECT dirty;
    // GetUpdateRect returns FALSE when nothing is left to paint, so FALSE here means the area
    // invalidated above has been redrawn.
    seen.repainted = GetUpdateRect(ui.dlg->m_hWnd, &dirty, FALSE) == FALSE;
    MSG msg;
    // PM_NOREMOVE leaves the key in the queue. Taking it out would stop it from reaching the
    // window after the open.
    seen.keyWaiting = PeekMessage(&msg, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE) != FALSE;
  };
  ASSERT_TRUE(ui.OpenMovieFile(movie));

  EXPECT_EQ(seen.status, "Opening\u2026\rclip.mp4");
  EXPECT_TRUE(seen.statusShown);
  EXPECT_EQ(seen.clock, "00:00:07.5 ") << "the run's refresh timer ran during the open";
  EXPECT_EQ(seen.timer, "Running...") << "the Escape typed during the open waited";
  EXPECT_TRUE(seen.repainted);
  EXPECT_TRUE(seen.keyWaiting);
  MSG msg;
  // With nothing left in the queue, the key that was waiting during the open has been taken and
  // handled.
  EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE)) << "the key ran after the open";
  EXPECT_EQ(ui.Text(IDC_MOVIE_STATUS).substr(0, 20), "MOVIE FILE:clip.mp4\r");
}

// A seek far from a key frame keeps a real player busy for a second or more.
// Meanwhile the window shows the step's new cue and repaints, but neither the
// engine's timers (in Ready the refresh seeks this same player again) nor the
// picture's paint (the windowed player re-cues its graph to paint) reach into
// the player: both come once the frame is there.
TEST_F(MovieCommandsTest, ASlowSeekRepaintsTheWindowAndHoldsTimersAndThePictureForAfter) {
  ASSERT_TRUE(ui.OpenCueFile(ui.files.Write("show.txt", "|S10 First cue|S20 Second cue")));
  ASSERT_TRUE(ui.OpenMovieFile(ui.files.Write("clip.mp4", "")));
  ui.RunPending();
  ui.players->ClearCalls();
  UINT_PTR refresh = 0;  // of the engine's timers in force during the seek

  struct Seen {
    std::string cueText;
    std::string status;
    bool drawnBeforeTheSeek = false;
    bool repainted = false;
    int seeks = 0;
    int pictures = 0;
  } seen;
  int seeksSoFar = 0;
  // What the window showed when it was last drawn (outside the seek's slices).
  std::string drawnText;
  ui.backend.SetBusyDrawWatcher([&] { drawnText = ui.Text(IDC_CUE_TEXT); });
  ui.players->duringSeek = [&] {
    // Held timers may seek again later, and those calls must not overwrite what was seen during
    // the slow seek.
    if (++seeksSoFar > 1) return;  // the first seek is the slow one
    // Read before this callback invalidates anything or lets paints through, so drawnText can only
    // come from a drawing made before the player was asked to seek.
    seen.drawnBeforeTheSeek = drawnText == "Second cue";
    seen.cueText = ui.Text(IDC_CUE_TEXT);
    seen.status = ui.Text(IDC_CUE_STATUS);
    InvalidateRect(ui.dlg->m_hWnd, nullptr, TRUE);
    InvalidateRect(ui.Item(IDC_MOVIE_PANE), nullptr, FALSE);
    // The refresh timer is set to 10 ms and the clock moved by 100, so it is long overdue when
    // KeepPaintingWhileBusy runs. Only being held back can keep it from firing there.
    refresh = RunTimerId(ui.dlg->timerBase, TimerRefresh);
    ui.dlg->SetTimer(refresh, 10);
    ui.backend.MoveClock(100);
    KeepPaintingWhileBusy();
    RECT dirty;
    seen.repainted = GetUpdateRect(ui.dlg->m_hWnd, &dirty, FALSE) == FALSE;
    seen.seeks = ui.players->CountOf("Seek");
    seen.pictures = ui.players->CountOf("PaintVideo");
  };
  ASSERT_TRUE(ui.ClickSpin(1));

  EXPECT_EQ(seen.cueText, "Second cue");
  EXPECT_NE(seen.status.find("\rCue:2 of 2 "), std::string::npos) << seen.status;
  EXPECT_TRUE(seen.drawnBeforeTheSeek) << "the new text waited for the seek's first slice";
  EXPECT_TRUE(seen.repainted);
  // The one Seek is the slow one itself, which the player records before it calls duringSeek.
  EXPECT_EQ(seen.seeks, 1) << "a timer sought again in the middle of the seek";
  EXPECT_EQ(seen.pictures, 0) << "the picture was painted in the middle of the seek";
  // Twice the timer's 10 ms, enough for the held timer and the pane's pending paint to come
  // through.
  ui.Advance(20);
  EXPECT_GE(ui.players->CountOf("Seek"), 2) << "the held timer fired after the seek";
  EXPECT_GE(ui.players->CountOf("PaintVideo"), 1) << "the picture was painted after the seek";
  EXPECT_EQ(ui.players->CallsOf("Seek").front(), "Seek 20");
  ui.dlg->KillTimer(refresh);
  // The watcher refers to drawnText, which ends with this body, while ui lives until the fixture
  // is destroyed.
  ui.backend.SetBusyDrawWatcher(nullptr);
}

// Stepping before a run, the player is asked to keep the frames of the cues on
// either side of the one shown ready, the next last (a player with room for one
// keeps that); once a run plays, the start of its cue, where its end and
// Escape bring the picture back.
TEST_F(MovieCommandsTest, TheCuesAroundTheOneShownAreKeptReadyAndInARunItsStart) {
  ASSERT_TRUE(ui.OpenCueFile(ui.files.Write("show.txt", "|S10 D2 First cue|S20 D2 Second cue|S30 D2 Third cue")));
  ASSERT_TRUE(ui.OpenMovieFile(ui.files.Write("clip.mp4", "")));
  ui.RunPending();
  ui.players->ClearCalls();
  std::string timeShown;  // when the player was first asked to keep a cue ready
  ui.players->duringKeepStandby = [&] {
    // Only the first request counts: the time field must show the new cue by then, not merely by
    // the last one.
    if (timeShown.empty()) timeShown = ui.Text(IDC_MOVIE_TIME);
  };
  ASSERT_TRUE(ui.ClickSpin(1));
  ui.players->duringKeepStandby = nullptr;
  // The cue shown starts at 20, so its neighbours are at 10 and 30. The order matters, because a
  // player with room for one keeps the last it was asked for.
  EXPECT_EQ(ui.players->CallsOf("KeepStandbyAt"), (Strings{"KeepStandbyAt 10", "KeepStandbyAt 30"}));
  EXPECT_EQ(timeShown.rfind("00:00:20.0", 0), 0u) << timeShown << ": the time field waited for the standbys";
  const Strings calls = ui.players->calls;
  // If Seek 20 were missing, find would give end(), which is not less than the other position, so
  // the check fails then as well.
  EXPECT_LT(std::find(calls.begin(), calls.end(), "Seek 20"), std::find(calls.begin(), calls.end(), "KeepStandbyAt 10"))
      << "kept ready before the cue's own frame was sought";

  ui.players->ClearCalls();
  ASSERT_TRUE(ui.Click(IDC_TIMER));
  // Stops at the first moment of running, so few calls follow the start. The limit of 200 steps of
  // 100 ms ends the loop after 20 seconds if the run never begins.
  for (int tick = 0; tick < 200 && ui.Text(IDC_TIMER) != "Running..."; ++tick) ui.Advance(100);  // the countdown
  ASSERT_EQ(ui.Text(IDC_TIMER), "Running...");
  EXPECT_EQ(ui.players->CallsOf("KeepStandbyAt"), (Strings{"KeepStandbyAt 20"}));
  const Strings run = ui.players->calls;
  EXPECT_LT(std::find(run.begin(), run.end(), "Play"), std::find(run.begin(), run.end(), "KeepStandbyAt 20"))
      << "the standby's decoding would delay the run's start";
}

TEST_F(MovieCommandsTest, AFailedOpenTakesTheOpeningLineAwayAgain) {
  ui.players->windowless.open = false;
  ui.players->windowed.open = false;
  std::string status;
  // The opening line exists only during the open, so it is caught here; afterwards the control
  // must be hidden again.
  ui.players->duringOpen = [&] { status = ui.Text(IDC_MOVIE_STATUS); };
  ASSERT_TRUE(ui.OpenMovieFile(ui.files.Write("broken.mp4", "")));

  EXPECT_EQ(status, "Opening\u2026\rbroken.mp4");
  EXPECT_EQ(ui.MessageBoxTexts(), (Strings{"Failed to open movie:broken"}));
  EXPECT_FALSE(ui.Visible(IDC_MOVIE_STATUS));
  EXPECT_TRUE(MovieHidden());
}

TEST_F(MovieCommandsTest, AbortsEndAFreePlay) {
  for (long code : {2L, 3L}) {
    // Set directly instead of by playing a movie. No file is opened either: the player made at the
    // start is enough to hand over the event.
    ui.dlg->freePlay = true;
    ui.players->pendingEvents.push_back({code, 0, 0});
    PostMessage(ui.Item(IDC_MOVIE_PANE), WM_GRAPHNOTIFY, 0, 0);
    ui.RunPending();
    EXPECT_FALSE(ui.dlg->freePlay) << code;
  }
}

TEST_F(MovieCommandsTest, ANotificationWithoutAPlayerPassesWithoutEffect) {
  ASSERT_TRUE(ui.OpenMovieFile(ui.files.Write("clip.mp4", "")));
  ASSERT_TRUE(ui.ChooseMenu(ID_MOVIE_SHUT));
  ASSERT_EQ(ui.dlg->player, nullptr);
  // Stands for a notification posted before the movie was shut and delivered afterwards. The
  // handler must cope with a null player, and the window still being open is the sign that it did.
  PostMessage(ui.Item(IDC_MOVIE_PANE), WM_GRAPHNOTIFY, 0, 0);
  ui.RunPending();
  EXPECT_TRUE(ui.IsOpen());
}

TEST_F(MovieCommandsTest, ThePanePaintsThroughThePlayerAndNeverDrawsABackground) {
  ASSERT_TRUE(ui.OpenMovieFile(ui.files.Write("clip.mp4", "")));
  ui.players->ClearCalls();
  const HWND pane = ui.Item(IDC_MOVIE_PANE);
  // TRUE asks for the background to be erased with the paint, which is what would bring a FillRect
  // into the record if the pane drew one.
  InvalidateRect(pane, nullptr, TRUE);
  // Paints at once instead of through the message loop, so exactly one PaintVideo is expected.
  UpdateWindow(pane);
  EXPECT_EQ(ui.players->CountOf("PaintVideo"), 1);
  const DCRecord* paint = LastPaintRecord(pane);
  ASSERT_NE(paint, nullptr);
  for (const DCOperation& op : paint->operations) EXPECT_NE(op.kind, DCOperation::Kind::FillRect);
}

}  // namespace

namespace {

// FitMovieToPane on its own, with whatever size a movie may report: no
// division by zero, no overflow (the sanitized build stops at either).
TEST(FitMovieToPaneTest, AnySizeAMovieReportsGivesAPictureInsideTheBox) {
  struct Case {
    int width, height;
  };
  DialogDriver ui;
  ASSERT_TRUE(ui.Start());
  CVeltaDlg& dlg = *ui.dlg;
  RECT window;
  RECT client;
  dlg.moviePane.GetWindowRect(&window);
  dlg.moviePane.GetClientRect(&client);
  // bx and by are what the pane's frame adds to its picture. The frame has to fit into the 320
  // pixel box too, so the picture may be at most 320 - bx by 320 - by.
  const int bx = window.Width() - client.Width();
  const int by = window.Height() - client.Height();
  // Landscape and portrait first, then zero and negative sides, then the largest int. A very
  // narrow shape such as 1 x 2147483647 may shrink to no width at all, which is why 0 is accepted
  // below.
  for (const Case& c : {Case{1920, 1080}, Case{1080, 1920}, Case{0, 1080}, Case{1920, 0}, Case{-4, 3},
                        Case{2147483647, 1}, Case{1, 2147483647}, Case{2147483647, 2147483647}}) {
    dlg.movieWidth = c.width;
    dlg.movieHeight = c.height;
    dlg.FitMovieToPane();
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    EXPECT_GE(dlg.videoWidth, 0);
    EXPECT_GE(dlg.videoHeight, 0);
    EXPECT_LE(dlg.videoWidth, 320 - bx);
    EXPECT_LE(dlg.videoHeight, 320 - by);
    // Holds for unusable sizes too: the pane is the picture plus its frame even when the picture
    // is empty.
    EXPECT_EQ(dlg.paneWidth, dlg.videoWidth + bx);
    EXPECT_EQ(dlg.paneHeight, dlg.videoHeight + by);
  }
}

TEST(FitMovieToPaneTest, ThePictureKeepsItsProportions) {
  DialogDriver ui;
  ASSERT_TRUE(ui.Start());
  CVeltaDlg& dlg = *ui.dlg;
  RECT window;
  RECT client;
  dlg.moviePane.GetWindowRect(&window);
  dlg.moviePane.GetClientRect(&client);
  // The room left for the picture inside the frame. The wide movie must fill aw and the tall one
  // ah, with the other side following from the proportions.
  const int aw = 320 - (window.Width() - client.Width());
  const int ah = 320 - (window.Height() - client.Height());
  dlg.movieWidth = 1920;
  dlg.movieHeight = 1080;
  dlg.FitMovieToPane();
  EXPECT_EQ(dlg.videoWidth, aw);
  // Multiplied before dividing, as 1080 / 1920 alone is 0 in integers. With a frame of no width,
  // aw would be 320 and the height 1080 * 320 / 1920 = 180.
  EXPECT_EQ(dlg.videoHeight, 1080 * aw / 1920);
  dlg.movieWidth = 1080;
  dlg.movieHeight = 1920;
  dlg.FitMovieToPane();
  EXPECT_EQ(dlg.videoHeight, ah);
  EXPECT_EQ(dlg.videoWidth, 1080 * ah / 1920);
}

}  // namespace

// Opening and shutting a movie, and what the main window shows of it.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "app/OpenFileTypes.h"
#include "app/SettingRules.h"
#include "app/VeltaApp.h"
#include "cue/PathParts.h"
#include "platform/core/BusyWait.h"
#include "platform/text/CodePage.h"
#include "movie/PlayerFactory.h"
#include "resources/ResourceIds.h"
#include "run/DialogItems.h"
#include "run/RunFacts.h"
#include "ui/OperatorMessage.h"
#include "ui/VeltaDlg.h"

namespace {

// Appended to a typed file name without an extension.
constexpr const char* MovieDefaultExtension = "mp4";

// The remembered file is offered only while it is still there to be read.
bool IsReadableFile(const char* path) {
  struct stat info;
  return path[0] != '\0' && stat(path, &info) == 0 && S_ISREG(info.st_mode) && access(path, R_OK) == 0;
}

void ShowOpenFailure(const char* path, const char* reason = nullptr) {
  char text[512];
  const PathParts parts = SplitPath(path);
  if (reason == nullptr) {
    std::snprintf(text, sizeof text, "Failed to open movie:%s", parts.name.c_str());
  } else {
    std::snprintf(text, sizeof text, "Failed to open movie:%s\r%s", parts.name.c_str(), reason);
  }
  ShowOperatorMessage(text);
}

// "Opening…" and the file's name in the movie status line, shown until the
// open ends (then the line shows the movie loaded, if any, or goes).
void ShowOpeningStatus(const CWnd& dlg, const char* path) {
  const PathParts parts = SplitPath(path);
  const std::string text = "Opening\u2026\r" + DisplayTextUtf8(parts.name + parts.extension);
  SetItemText(dlg, IDC_MOVIE_STATUS, text.c_str());
  ShowItem(dlg, IDC_MOVIE_STATUS, true);
}

// A frame rate the movie's frame timecodes can use; anything else (none found,
// a frame of a second or more, or beyond any real movie) is replaced.
bool IsUsableMovieRate(double rate) { return rate > 1.0 && rate <= 1000.0; }

}  // namespace

void CVeltaDlg::OnMovieCommand(UINT id) {
  if (id == ID_MOVIE_OPEN) {
    const char* initial = IsReadableFile(app.LastMoviePath) ? app.LastMoviePath : nullptr;
    CFileDialog dialog(TRUE, MovieDefaultExtension, initial, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, MovieFileFilter,
                       nullptr, 0, FALSE);
    if (dialog.DoModal() != IDOK) return;
    OpenChosenMovie(dialog.GetPathName().c_str());
  } else if (id == ID_MOVIE_SHUT) {
    ShutMovie();
    RefreshMovieControls();
  }
}

void CVeltaDlg::OpenChosenMovie(const char* path) {
  if (WindowClosedDuringOpen()) return;  // closed under the cue file's open, just before
  // Remembered before the open is tried, so that a file that fails to open
  // is still offered next time.
  if (!CopyStoredPath(path, app.LastMoviePath)) {
    ShowOpenFailure(path, "The path is longer than 255 characters.");
    return;
  }
  {
    // An open can take seconds (a slow disk, a first frame far from a key
    // frame, a file that says nothing): the window says so and repaints, its
    // timers run, and what the operator types meanwhile runs after it. The
    // timers drive the old movie only: the run is reset when the new player
    // takes its place, before that player is made ready.
    BusyScope busy;
    ShowOpeningStatus(*this, path);
    OpenMovie(path);
  }
  if (WindowClosedDuringOpen()) return;
  moviePane.PaintHeldBackPicture();
  // Refreshed whatever the outcome: the cue script must be runnable again
  // at once, not only after the operator's next key.
  RefreshMovieControls();
}

bool CVeltaDlg::OpenMovie(const char* path) {
  if (std::strlen(path) >= sizeof moviePath) {
    ShowOpenFailure(path, "The path is longer than 255 characters.");
    return false;
  }

  // The new movie is opened beside the loaded one, which stays in place (and
  // in the pane) until the new one has opened: a file that fails to open
  // costs the operator nothing. The windowless player first, then the
  // windowed one. A movie without a picture size cannot be fitted into the
  // pane and counts as not opened.
  int width = 0;
  int height = 0;
  double rate = 0;
  double seconds = 0;
  bool saidNothing = false;
  auto tryOpen = [&](std::unique_ptr<CDS> candidate) -> std::unique_ptr<CDS> {
    if (!candidate) return nullptr;
    candidate->AttachWindow(moviePane.m_hWnd);
    if (candidate->Open(path, &width, &height, &rate, &seconds) && width > 0 && height > 0) return candidate;
    saidNothing = candidate->OpenTimedOut();
    return nullptr;
  };
  std::unique_ptr<CDS> opened = tryOpen(MakeWindowlessPlayer());
  // A file that said nothing to the first player would say nothing to the
  // second either: the open ends after one wait, not two.
  if (!opened && !saidNothing) {
    PumpMessages();
    if (WindowClosedDuringOpen()) return false;
    opened = tryOpen(MakeWindowedPlayer());
  }
  if (!opened) {
    ShowOpenFailure(path);
    return false;
  }

  // Replace: the old player goes, and while the new movie is made ready no
  // movie is loaded: the frame rate in force and the movie box return to
  // their settings.
  if (player) {
    player->ClearPath();
    player.reset();
  }
  player = std::move(opened);
  std::memset(moviePath, 0, sizeof moviePath);
  movieWidth = width;
  movieHeight = height;
  movieFps = rate;
  movieDuration = seconds;
  ApplyFPSSel();  // may report the cues' timing in a message box
  ApplyMovSizSel();
  RefreshMovieControls();
  if (WindowClosedDuringOpen()) return false;

  if (!IsUsableMovieRate(movieFps)) movieFps = fps;

  FitMovieToPane();
  RECT client;
  GetClientRect(&client);
  SendMessage(WM_SIZE, SIZE_RESTORED,
              MAKELPARAM(static_cast<WORD>(client.Width()), static_cast<WORD>(client.Height())));

  if (!player->PrepareVideo(videoWidth, videoHeight)) {
    ShowOpenFailure(path);
    return false;
  }
  player->SetVolume(Mute ? 0 : AudioVolume);

  moviePane.ShowWindow(SW_SHOW);
  PumpMessages();
  if (WindowClosedDuringOpen()) return false;

  std::memcpy(moviePath, path, std::strlen(path) + 1);

  RefreshMovieControls();
  ApplyFPSSel();
  ApplyMovSizSel();
  if (WindowClosedDuringOpen()) return false;

  Invalidate(TRUE);
  return true;
}

// The open lets messages through (a message box about the cues' timing, the
// pumps between its steps): a close that came among them has let the player
// go and destroyed the window, and the open stops there. Worked example: a
// stop signal at start-up, while the script's timing message was up, closed
// the window, and the open went on to make ready a player that was gone.
bool CVeltaDlg::WindowClosedDuringOpen() const { return m_hWnd == nullptr || !::IsWindow(m_hWnd); }

void CVeltaDlg::ShutMovie() {
  if (player) {
    player->ClearPath();
    player.reset();
  }
  std::memset(moviePath, 0, sizeof moviePath);
  ApplyFPSSel();
  ApplyMovSizSel();
}

void CVeltaDlg::RefreshMovieControls() {
  UpdateStatusTexts();
  RefreshShutItems();
  ShowMovieControls();
  ResetRun();
  UpdateTimerButton();
  UpdateClock();
}

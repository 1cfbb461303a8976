// The Cue file menu and the Delimiter menu: opening, shutting and re-reading
// the cue file, with the operator's messages in message boxes.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/OpenFileTypes.h"
#include "app/SettingRules.h"
#include "app/VeltaApp.h"
#include "cue/CueFileReader.h"
#include "cue/SettingTables.h"
#include "resources/ResourceIds.h"
#include "ui/OperatorMessage.h"
#include "ui/VeltaDlg.h"

namespace {
// The remembered path is offered again only while it names a file that can
// be read.
bool Readable(const char* path) {
  if (path[0] == '\0') return false;
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return false;
  std::fclose(file);
  return true;
}

void OpenCueFile(CVeltaDlg& dlg) {
  char* remembered = dlg.app.LastTextPath;
  CFileDialog dialog(TRUE, "txt", Readable(remembered) ? remembered : nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                     CueFileFilter, &dlg);
  if (dialog.DoModal() == IDOK) {
    dlg.OpenChosenCueFile(dialog.GetPathName().c_str());
  } else {
    // Also after a cancelled dialog.
    dlg.AfterCueFileChange();
  }
}

void ShutCueFile(CVeltaDlg& dlg) {
  dlg.ClearCueList();
  dlg.Invalidate(TRUE);
  dlg.AfterCueFileChange();
}
}  // namespace

bool CVeltaDlg::LoadCueFile(const char* path) {
  return ::LoadCueFile(cueList, path, delimiter, fps, OperatorMessageSink());
}

void CVeltaDlg::OpenChosenCueFile(const char* path) {
  // A path that does not fit the 256-byte buffer is not remembered; the
  // load refuses it with its own message.
  CopyStoredPath(path, app.LastTextPath);
  LoadCueFile(path);
  // Also after a failed load.
  AfterCueFileChange();
}

void CVeltaDlg::ClearCueList() {
  ::ClearCueList(cueList);
}

void CVeltaDlg::OnCueFileCommand(UINT id) {
  if (id == ID_CUE_OPEN) {
    OpenCueFile(*this);
  } else if (id == ID_CUE_SHUT) {
    ShutCueFile(*this);
  }
}

void CVeltaDlg::OnDelimiterCommand(UINT id) {
  const UINT index = id - ID_DELIM_FIRST;
  if (index >= DelimiterCount) return;  // only existing items send commands
  DelimSel = static_cast<int>(index);
  ApplyDelimSel();
}

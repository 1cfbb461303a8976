// The open (or save) file dialog as a modal QFileDialog of Qt's own kind (not
// the desktop's: the same on every machine). What the program asks for
// becomes the dialog's set-up (FileDialogSetupOf): the filter's entries in
// order with their patterns (the entry's own text shown, as the program wrote
// it), the default extension added to a name typed without one, the initial
// file selected in its folder, and for an open dialog with OFN_FILEMUSTEXIST
// only existing files accepted. There is no read-only box to hide.
#pragma once

#include <QFileDialog>
#include <QStringList>
#include <string>

#include "platform/core/Backend.h"

class EventPump;
class QWidget;

struct FileDialogSetup {
  QString title;
  QFileDialog::AcceptMode acceptMode = QFileDialog::AcceptOpen;
  QFileDialog::FileMode fileMode = QFileDialog::AnyFile;
  QStringList nameFilters;
  QString defaultSuffix;
  QString directory;   // empty: the current folder
  QString selectFile;  // the initial file's name in `directory`
  bool confirmOverwrite = false;
};

FileDialogSetup FileDialogSetupOf(const FileDialogRequest& request);

// True and the chosen path (bytes of the file system) on OK.
bool RunQtFileDialog(const FileDialogRequest& request, std::string* path, QWidget* owner, EventPump& pump);

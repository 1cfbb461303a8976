/*
 * Translates a file dialog request into plain settings, then shows a QFileDialog with them and
 * gives back the chosen path through a pointer. The translation creates no widget, so its result
 * can be examined without a dialog on screen. While exec blocks the caller, the pump's modal depth
 * is raised so that the core's messages and timers still run. That work can destroy widgets, so
 * the dialog and its owner are both held by QPointer.
 */
#include "platform/qt/FileDialogRunner.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>

#include "platform/core/CFileDialog.h"
#include "platform/core/FileFilter.h"
#include "platform/qt/EventPump.h"
#include "platform/qt/ModelText.h"
#include "platform/qt/QtModalOwner.h"

FileDialogSetup FileDialogSetupOf(const FileDialogRequest& request) {
  FileDialogSetup setup;
  setup.title = request.open ? QStringLiteral("Open") : QStringLiteral("Save As");
  setup.acceptMode = request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave;
  // AnyFile also accepts a name that does not exist yet, which a save needs; OFN_FILEMUSTEXIST has
  // no effect on a save.
  setup.fileMode =
      request.open && (request.flags & OFN_FILEMUSTEXIST) != 0 ? QFileDialog::ExistingFile : QFileDialog::AnyFile;
  setup.confirmOverwrite = !request.open && (request.flags & OFN_OVERWRITEPROMPT) != 0;
  for (const FileFilter& filter : ParseFileFilter(request.filter)) {
    QStringList patterns;
    for (const std::string& pattern : filter.patterns) patterns << FromModelText(pattern);
    // Qt reads the patterns from the last parentheses and, with the details
    // hidden, shows the text before them: the program's own description.
    setup.nameFilters << QStringLiteral("%1 (%2)").arg(FromModelText(filter.description), patterns.join(' '));
  }
  // The suffix is kept without leading dots: "..txt" becomes "txt".
  QString extension = FromModelText(request.defaultExtension);
  while (extension.startsWith(QLatin1Char('.'))) extension.remove(0, 1);
  setup.defaultSuffix = extension;
  if (!request.initialFile.empty()) {
    // A relative name is resolved against the current folder, so "a.txt" gives that folder and
    // selects "a.txt".
    const QFileInfo initial(QFile::decodeName(request.initialFile.c_str()));
    setup.directory = initial.absolutePath();
    setup.selectFile = initial.fileName();
  }
  return setup;
}

bool RunQtFileDialog(const FileDialogRequest& request, std::string* path, QWidget* owner, EventPump& pump) {
  const FileDialogSetup setup = FileDialogSetupOf(request);
  QPointer<QFileDialog> dialog = new QFileDialog();
  dialog->setOption(QFileDialog::DontUseNativeDialog, true);
  dialog->setOption(QFileDialog::HideNameFilterDetails, true);
  dialog->setOption(QFileDialog::DontConfirmOverwrite, !setup.confirmOverwrite);
  dialog->setWindowTitle(setup.title);
  dialog->setAcceptMode(setup.acceptMode);
  dialog->setFileMode(setup.fileMode);
  if (!setup.nameFilters.isEmpty()) dialog->setNameFilters(setup.nameFilters);
  dialog->setDefaultSuffix(setup.defaultSuffix);
  if (!setup.directory.isEmpty()) dialog->setDirectory(setup.directory);
  if (!setup.selectFile.isEmpty()) dialog->selectFile(setup.selectFile);
  const QPointer<QWidget> ownerWindow(owner);  // core work inside may destroy it
  PrepareModalWindow(dialog.data(), owner);
  pump.EnterQtModalLoop();
  const int result = dialog->exec();
  pump.LeaveQtModalLoop();
  ReturnToOwner(ownerWindow.data());
  // A dialog destroyed during exec counts as cancelled, whatever exec returned.
  if (dialog.isNull()) return false;
  const QStringList chosen = dialog->selectedFiles();
  // The selection was copied out above, because the dialog cannot be asked after this.
  delete dialog.data();
  if (result != QDialog::Accepted || chosen.isEmpty()) return false;
  if (path != nullptr) *path = QFile::encodeName(chosen.first()).toStdString();
  return true;
}

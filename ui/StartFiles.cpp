// Files named on the program's command line, opened as their dialogs open
// a confirmed choice.
#include <string>

#include "app/VeltaApp.h"
#include "ui/VeltaDlg.h"

void CVeltaDlg::OnOpenStartFiles() {
  const std::string cueFile = app.StartCueFile;
  const std::string movie = app.StartMovie;
  if (!cueFile.empty()) OpenChosenCueFile(cueFile.c_str());
  if (!movie.empty()) OpenChosenMovie(movie.c_str());
  // Emptied only now: until then a stop signal waits (app/main.cpp), so the
  // window is not closed under a message these opens show.
  app.StartCueFile.clear();
  app.StartMovie.clear();
}

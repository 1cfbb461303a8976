// The file types of the two open dialogs, and which of them a file belongs
// to. The program's command line tells a cue file from a movie by the same
// types the dialogs offer, so that a file the dialogs show under their own
// types opens the same way from a file manager.
#pragma once

// "Cue files (*.txt)", then "All files (*)".
extern const char* const CueFileFilter;
// "Movie files (*.avi,*.wmv,*.mpg,*.mp4)" first, then the other containers
// GStreamer plays (QuickTime, MXF, Matroska, WebM, MPEG transport streams
// and the like), then "All files (*)".
extern const char* const MovieFileFilter;

enum class OpenFileKind { CueFile, Movie, Unknown };

// By the file name's extension, in any case (CLIP.MOV is a movie): a cue
// file when a cue type matches it, a movie when a movie type does, Unknown
// otherwise ("All files" matches everything and decides nothing).
OpenFileKind KindOfOpenFile(const char* path);

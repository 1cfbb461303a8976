// Puts the real players behind the main window's player makers.
#pragma once

// Starts the media runtime, lets the graphs announce their events through the
// window core's thread-safe PostMessage, and installs makers for CDSWindowless
// (tried first for every movie) and CDSWindowed (the fallback). Called once at
// program start, on the user-interface thread, before the main window exists.
void InstallRealPlayers();

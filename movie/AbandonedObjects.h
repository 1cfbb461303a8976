// Media objects let go without being released.
//
// The double open leaves the first pipeline of a movie alive on purpose: the
// windowless player's graph when it was kept (VMR-7 forced), the windowed
// player's first video window (and with it its graph). They stay alive until
// the process ends, but retired first: stopped, away from the pane's window
// (a sink left on it would redraw a stale frame on expose, and could make
// Xlib end the program at close), holding no audio device. Keeping them in a list that is itself never freed says so
// in the code, and keeps them reachable, so that a leak checker at exit sees
// a deliberate keep instead of a lost reference.
#pragma once

#include <cstddef>

class IUnknown;

// Retires the graph the object belongs to, then takes over the caller's
// reference; it is never given back.
void AbandonUntilExit(IUnknown* object);

// The object abandoned index-th since the process started (for tests).
IUnknown* AbandonedObject(std::size_t index);

// How many objects were abandoned since the process started.
std::size_t AbandonedObjectCount();

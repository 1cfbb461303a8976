// Formatting a long listing on two threads, written in order.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>

#include "tools/velta-cues/OutputBuffer.h"

// How many cues make one run: about a megabyte of JSON for cues of a line each.
inline constexpr std::size_t CuesPerRun = 4096;

// Writes what `writeRun` makes of cues [first, end) for every run of CuesPerRun cues of [0, count), in order. With
// `threads` 2 this thread formats the even runs and a helper the odd ones, each into an OutputBuffer of its own, and
// a buffer hands its bytes to `out` only in its run's turn (once the runs before it are written): the output is the
// same as one thread's, byte for byte, and at most two buffers are held. A list of fewer than two runs, a helper
// that cannot be started, or `threads` 1 is written on this thread alone.
using RunWriter = std::function<void(OutputBuffer& buffer, std::size_t first, std::size_t end)>;
void WriteInRuns(std::FILE* out, std::size_t count, int threads, const RunWriter& writeRun);

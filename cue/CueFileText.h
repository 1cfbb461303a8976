// A whole cue file turned, in place, into the bytes its cues are cut from.
#pragma once

#include <cstddef>

// The file's text as the reader sees it, made from its raw bytes in `block` (`size` of them; room for 2 * size):
// the text-mode stream of the cue files' home platform (TextModeReader: a CR LF pair reads as one LF, a Ctrl-Z ends
// the file), in which every LF then gets a CR in front of it unless the byte before it, within the same block of
// CueReadBlockSize bytes of that stream, is already one. The result is the same bytes as reading the stream block
// by block and completing each block's line ends, without a second copy of the file: a CR LF stays CR LF, an LF
// alone becomes CR LF, a CR CR LF loses one CR unless its LF opens a block. Returns the result's size.
std::size_t CompleteTextInPlace(char* block, std::size_t size);

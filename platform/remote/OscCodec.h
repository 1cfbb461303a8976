// OSC messages to and from bytes, with Debian's liblo. Decoding checks the
// whole packet (padding, type tags, argument sizes) before anything is read
// from it, so a malformed packet is refused, never half-read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/remote/RemoteCommand.h"

struct OscMessage {
  std::string address;
  std::vector<OscArgument> arguments;
};

// False, with a short reason, for anything but one well-formed OSC message
// (a bundle is refused too).
bool DecodeOsc(const std::uint8_t* data, std::size_t size, OscMessage* message, std::string* problem);
// Arguments of type 'i', 'f' (sent as 32-bit floats), 'd' and 's'; empty on failure.
std::vector<std::uint8_t> EncodeOsc(const OscMessage& message);

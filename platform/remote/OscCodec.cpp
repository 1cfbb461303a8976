/*
 * Converts between OSC packets and OscMessage values, leaving the wire format to liblo. DecodeOsc
 * turns away bad lengths and bundles, lets liblo parse a copy, then copies each argument out.
 * EncodeOsc builds a liblo message, asks for its length and serialises it into a vector of that
 * size.
 */
#include "platform/remote/OscCodec.h"

#include <lo/lo.h>

#include <cstring>

namespace {

// Releases a liblo message whoever returns.
struct LoMessage {
  lo_message message = nullptr;
  ~LoMessage() {
    if (message != nullptr) lo_message_free(message);
  }
};

}  // namespace

bool DecodeOsc(const std::uint8_t* data, std::size_t size, OscMessage* message, std::string* problem) {
  // OSC pads every part to four bytes, so the shortest message is four bytes of address and four
  // of type tags.
  if (size < 8 || size % 4 != 0) {
    *problem = "not an OSC packet (length)";
    return false;
  }
  // Eight bytes are compared, so the null that ends "#bundle" must match too.
  if (size >= 8 && std::memcmp(data, "#bundle", 8) == 0) {
    *problem = "OSC bundles are not taken";
    return false;
  }
  // liblo reads and byte-swaps its own copy; the packet stays as received.
  std::vector<std::uint8_t> copy(data, data + size);
  const char* path = lo_get_path(copy.data(), static_cast<ssize_t>(copy.size()));
  if (path == nullptr) {
    *problem = "not an OSC packet (address)";
    return false;
  }
  // path points into copy, so the address gets a string of its own before liblo works on that
  // buffer.
  std::string address = path;
  int result = 0;
  LoMessage decoded{lo_message_deserialise(copy.data(), copy.size(), &result)};
  if (decoded.message == nullptr) {
    *problem = "malformed OSC message (liblo error " + std::to_string(result) + ")";
    return false;
  }
  const char* types = lo_message_get_types(decoded.message);
  const int count = lo_message_get_argc(decoded.message);
  lo_arg** argv = lo_message_get_argv(decoded.message);
  // The output is first written here, so a refused packet leaves *message untouched.
  message->address = std::move(address);
  message->arguments.clear();
  for (int i = 0; i < count; ++i) {
    OscArgument argument;
    argument.type = types[i];
    // The arguments lie on 4-byte boundaries of liblo's buffer, not on the
    // union's 8: they are copied out, never read through it.
    const void* raw = argv[i];
    switch (types[i]) {
      case LO_INT32:
        std::memcpy(&argument.i, raw, sizeof argument.i);
        break;
      case LO_FLOAT: {
        // The wire value has four bytes and argument.f is a double, so it is read as a float and
        // then widened.
        float value = 0;
        std::memcpy(&value, raw, sizeof value);
        argument.f = value;
        break;
      }
      case LO_DOUBLE:
        std::memcpy(&argument.f, raw, sizeof argument.f);
        break;
      case LO_STRING:
      case LO_SYMBOL:
        // Symbols become plain strings, so later code has one text type to test for.
        argument.type = 's';
        argument.s = static_cast<const char*>(raw);
        break;
      default:
        break;  // kept as its tag: no command takes it
    }
    message->arguments.push_back(std::move(argument));
  }
  return true;
}

std::vector<std::uint8_t> EncodeOsc(const OscMessage& message) {
  LoMessage encoded{lo_message_new()};
  if (encoded.message == nullptr) return {};
  for (const OscArgument& argument : message.arguments) {
    int status = 0;
    switch (argument.type) {
      case 'i':
        status = lo_message_add_int32(encoded.message, argument.i);
        break;
      case 'f':
        status = lo_message_add_float(encoded.message, static_cast<float>(argument.f));
        break;
      case 'd':
        status = lo_message_add_double(encoded.message, argument.f);
        break;
      case 's':
        status = lo_message_add_string(encoded.message, argument.s.c_str());
        break;
      default:
        // One argument of another type fails the whole message; it is not left out silently.
        return {};
    }
    if (status != 0) return {};
  }
  std::size_t size = lo_message_length(encoded.message, message.address.c_str());
  if (size == 0) return {};
  std::vector<std::uint8_t> bytes(size);
  if (lo_message_serialise(encoded.message, message.address.c_str(), bytes.data(), &size) == nullptr) return {};
  bytes.resize(size);
  return bytes;
}

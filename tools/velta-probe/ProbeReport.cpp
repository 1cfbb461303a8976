/*
 * Renders one ProbeResult as lines of text or as a JSON object, building the whole string in
 * memory and leaving the printing to the caller. Both forms share the number format, and both
 * consult the known flags of a seek before its values, so that a default 0 is not shown as a
 * measurement.
 */
#include "tools/velta-probe/ProbeReport.h"

#include <cmath>
#include <cstdio>

namespace {

// Enough digits for 100-ns units of any movie's length.
std::string Number(double value) {
  // JSON has no literal for infinity or NaN; the text form shows "null" for them too.
  if (!std::isfinite(value)) return "null";
  char text[64];
  std::snprintf(text, sizeof text, "%.12g", value);
  return text;
}

std::string Fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string JsonText(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    // Where char is signed, a byte such as 0xE9 is negative; unsigned, it compares and prints as
    // 233.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte >= 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

}  // namespace

std::string FormatProbeText(const ProbeResult& result) {
  std::string out;
  out += "width: " + std::to_string(result.width) + "\n";
  out += "height: " + std::to_string(result.height) + "\n";
  out += "fps: " + Number(result.fps) + "\n";
  out += "duration: " + Number(result.duration) + "\n";
  out += "renderer: " + result.renderer + "\n";
  out += std::string("audio: ") + (result.audio ? "yes" : "no") + "\n";
  for (const ProbeSeek& seek : result.seeks) {
    out += "seek " + Number(seek.t) + ": position ";
    out += seek.positionKnown ? Number(seek.position) : "unknown";
    out += ", frame ";
    // One flag covers both the start and the length of the frame.
    out += seek.frameKnown ? Number(seek.framePts) + " + " + Number(seek.frameDuration) : "none";
    out += ", " + Fixed(seek.ms, 1) + " ms\n";
  }
  return out;
}

std::string FormatProbeJson(const ProbeResult& result) {
  std::string out = "{";
  out += "\"width\": " + std::to_string(result.width);
  out += ", \"height\": " + std::to_string(result.height);
  out += ", \"fps\": " + Number(result.fps);
  out += ", \"duration\": " + Number(result.duration);
  out += ", \"renderer\": " + JsonText(result.renderer);
  out += std::string(", \"audio\": ") + (result.audio ? "true" : "false");
  out += ", \"seeks\": [";
  for (std::size_t i = 0; i < result.seeks.size(); ++i) {
    const ProbeSeek& seek = result.seeks[i];
    // The separator goes before each seek but the first, so an empty list gives "[]" and no comma
    // trails.
    if (i > 0) out += ", ";
    out += "{\"t\": " + Number(seek.t);
    out += ", \"position\": " + (seek.positionKnown ? Number(seek.position) : "null");
    out += ", \"frame_pts\": " + (seek.frameKnown ? Number(seek.framePts) : "null");
    out += ", \"frame_duration\": " + (seek.frameKnown ? Number(seek.frameDuration) : "null");
    out += ", \"ms\": " + Number(seek.ms) + "}";
  }
  out += "]}\n";
  return out;
}

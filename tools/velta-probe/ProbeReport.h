// What velta-probe found out, and its two printed forms.
#pragma once

#include <string>
#include <vector>

struct ProbeSeek {
  double t = 0;              // seconds asked for
  bool positionKnown = false;
  double position = 0;       // GetPosition's answer, seconds
  bool frameKnown = false;
  double framePts = 0;       // the frame shown: start of its display interval, seconds
  double frameDuration = 0;  // and its length
  double ms = 0;             // from the Seek call until that frame was shown
};

struct ProbeResult {
  int width = 0;
  int height = 0;
  double fps = 0;
  double duration = 0;
  std::string renderer;
  bool audio = false;
  std::vector<ProbeSeek> seeks;
};

// One fact per line ("width: 320"), then one line per seek.
std::string FormatProbeText(const ProbeResult& result);
// One JSON object: width, height, fps, duration, renderer, audio and seeks
// (a list of {t, position, frame_pts, frame_duration, ms}; null where unknown).
std::string FormatProbeJson(const ProbeResult& result);

// The command line of velta-probe.
//   velta-probe [--renderer MODE] [--headless] [--json] [--seek T]... MOVIE
//   velta-probe --help | --version
#pragma once

#include <string>
#include <vector>

struct ProbeOptions {
  int rendererMode = 0;  // RendererMode: free, vmr7windowed, vmr7windowless, vmr9, evr
  bool headless = false;
  bool json = false;
  std::vector<double> seeks;  // seconds, in the order given
  std::string movie;
  // --help or --version: the rest of the line is not looked at.
  bool help = false;
  bool version = false;
};

// False with a one-line problem when the command line is not sound.
bool ParseProbeOptions(int argc, const char* const* argv, ProbeOptions* options, std::string* problem);

extern const char* const kProbeUsage;

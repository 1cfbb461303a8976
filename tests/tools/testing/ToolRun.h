// Runs a built command-line tool as an operator would, and catches what it
// prints and how it exits.
#pragma once

#include <string>
#include <vector>

struct ToolRun {
  int exitStatus = -1;  // -1 when the tool could not be started or did not exit normally
  std::string out;
  std::string err;
};

// Runs `tool` with `args`; with `withoutDisplay` the environment loses DISPLAY.
ToolRun RunTool(const std::string& tool, const std::vector<std::string>& args, bool withoutDisplay = false);

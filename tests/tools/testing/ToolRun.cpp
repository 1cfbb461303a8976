/*
 * Starts a program with posix_spawn, its standard output and error redirected to two files in a
 * fresh scratch folder, waits for it to end, then reads both files back and deletes the folder.
 * With files instead of pipes, the child cannot block on a full pipe while this process sits in
 * waitpid, so the reading can wait until the exit.
 */
#include "tests/tools/testing/ToolRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace {

std::string Slurp(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// A scratch folder per run, so that runs in parallel test processes never
// share their output files.
std::filesystem::path ScratchFolder() {
  // The process id keeps processes apart and the counter keeps runs within one process apart: the
  // third run in process 4100 gets a name ending in 4100-2.
  static std::atomic<int> runs{0};
  return std::filesystem::temp_directory_path() /
         ("velta-tool-test-" + std::to_string(getpid()) + "-" + std::to_string(runs++));
}

}  // namespace

ToolRun RunTool(const std::string& tool, const std::vector<std::string>& args, bool withoutDisplay) {
  const std::filesystem::path scratch = ScratchFolder();
  std::filesystem::create_directories(scratch);
  const std::string outPath = (scratch / "out").string();
  const std::string errPath = (scratch / "err").string();

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // posix_spawn wants writable char pointers, hence the copies; argv points into them, so they
  // must stay unchanged until the spawn.
  std::string program = tool;
  std::vector<std::string> copies = args;
  std::vector<char*> argv{program.data()};
  for (std::string& arg : copies) argv.push_back(arg.data());
  argv.push_back(nullptr);
  std::vector<char*> env;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    // Comparing eight characters includes the equals sign, so a variable whose name merely begins
    // with DISPLAY is kept.
    if (withoutDisplay && std::strncmp(*entry, "DISPLAY=", 8) == 0) continue;
    env.push_back(*entry);
  }
  env.push_back(nullptr);

  ToolRun run;
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), env.data()) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    // A tool ended by a signal gives -1, yet what it printed before that is still collected below.
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  run.out = Slurp(outPath);
  run.err = Slurp(errPath);
  std::filesystem::remove_all(scratch);
  return run;
}

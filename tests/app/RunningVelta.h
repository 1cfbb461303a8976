// The real program on Qt's offscreen platform, as the program tests start it:
// settings in a scratch folder, standard error into a file.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/testing/ScratchFolder.h"

extern char** environ;

namespace program_test {

inline std::string Slurp(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// Polls until `done` holds or the deadline passes (a deadline for a stuck
// program, not a measure of speed).
template <class Done>
inline bool PollFor(std::chrono::seconds deadline, Done done) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// The program on the offscreen platform, settings in `config`, standard
// error into a file.
class RunningVelta {
 public:
  RunningVelta(const ScratchFolder& folder, const std::vector<std::string>& args) : errPath_(folder.Path() / "err") {
    std::vector<std::string> env;
    for (char** entry = environ; *entry != nullptr; ++entry) {
      const std::string e = *entry;
      if (e.rfind("DISPLAY=", 0) == 0 || e.rfind("WAYLAND_DISPLAY=", 0) == 0 || e.rfind("QT_QPA_PLATFORM=", 0) == 0 ||
          e.rfind("XDG_CONFIG_HOME=", 0) == 0 || e.rfind("ASAN_OPTIONS=", 0) == 0) {
        continue;
      }
      env.push_back(e);
    }
    env.push_back("QT_QPA_PLATFORM=offscreen");
    env.push_back("XDG_CONFIG_HOME=" + folder.Path().string());
    // Qt and the GL and GLib libraries keep memory until exit.
    env.push_back("ASAN_OPTIONS=detect_leaks=0");
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    std::string program = VELTA_PROGRAM;
    std::vector<std::string> copies = args;
    std::vector<char*> argv{program.data()};
    for (std::string& arg : copies) argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~RunningVelta() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }

  pid_t Pid() const { return pid_; }
  std::string Err() const { return Slurp(errPath_); }
  // True once the program has ended by itself within the deadline.
  bool WaitForExit(std::chrono::seconds deadline) {
    return PollFor(deadline, [this] {
      if (waitpid(pid_, &status_, WNOHANG) == pid_) exited_ = true;
      return exited_;
    });
  }
  int Status() const { return status_; }

 private:
  std::filesystem::path errPath_;
  pid_t pid_ = -1;
  bool exited_ = false;
  int status_ = 0;
};

}  // namespace program_test

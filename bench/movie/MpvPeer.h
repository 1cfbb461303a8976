// Debian's mpv as the peer the seek benchmark measures Velta against: one mpv
// process per movie, paused, decoding into its null outputs, driven over its
// JSON IPC socket. A seek is exact (`absolute+exact`, mpv's hr-seek) and ends
// at mpv's "playback-restart" event, once the frame is decoded.
#pragma once

#include <sys/types.h>

#include <string>

class MpvPeer {
 public:
  MpvPeer() = default;
  ~MpvPeer();
  MpvPeer(const MpvPeer&) = delete;
  MpvPeer& operator=(const MpvPeer&) = delete;

  // Whether an mpv is on PATH (scripts/install-deps --bench installs it).
  static bool Available();

  // Starts mpv on the movie and waits, at most 15 s, until it has loaded it.
  bool OpenBlocking(const std::string& movie);
  // Seeks and waits, at most 30 s, for the frame: false on a timeout or when
  // mpv went away.
  bool SeekBlocking(double seconds);

 private:
  bool Send(const std::string& line);
  // Reads lines until one holds `needle`; false after timeoutMs.
  bool WaitForLine(const std::string& needle, int timeoutMs);

  pid_t pid_ = -1;
  int socket_ = -1;
  std::string socketPath_;
  std::string pending_;  // bytes read past the last whole line
  int lastRequest_ = 1;  // 1 asks for the length at the open
};

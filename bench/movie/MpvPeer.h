// Debian's mpv as the peer the seek benchmark measures Velta against: one mpv
// process per movie, paused, decoding into its null outputs, driven over its
// JSON IPC socket. A seek asks for an exact frame (`absolute+exact`, mpv's
// hr-seek) and ends at mpv's "playback-restart" event, once the frame is
// decoded. Whether it got one is for the caller to check (ShownSeconds): where
// mpv's demuxer starts a seek after the key frame before the position (its
// MPEG program and transport stream demuxers do), mpv shows a later group's
// key frame, unless its demuxer is asked for a time earlier by the offset
// given at the open.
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
  // Its demuxer is asked for each position less `demuxerOffsetSeconds`
  // (mpv's --hr-seek-demuxer-offset).
  bool OpenBlocking(const std::string& movie, double demuxerOffsetSeconds = 0);
  // Seeks and waits, at most 30 s, for the frame: false on a timeout or when
  // mpv went away.
  bool SeekBlocking(double seconds);
  // The start of the frame mpv shows, on the movie's own timeline (its
  // "time-pos"); waits at most 1 s for the answer.
  bool ShownSecondsBlocking(double* seconds);

 private:
  bool Send(const std::string& line);
  // Reads lines until one holds `needle`, kept in `line` when given; false
  // after timeoutMs.
  bool WaitForLine(const std::string& needle, int timeoutMs, std::string* line = nullptr);

  pid_t pid_ = -1;
  int socket_ = -1;
  std::string socketPath_;
  std::string pending_;  // bytes read past the last whole line
  int lastRequest_ = 1;  // 1 asks for the length at the open
};

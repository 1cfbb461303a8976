// A MIDI input port named "Velta" on the ALSA sequencer (client "Velta"),
// which other programs and devices connect to (aconnect, a patchbay). Its
// own thread reads note-ons and control changes and hands them to the
// window's thread through the bounded inbox, as the OSC listener does; the
// window maps them to commands (MidiMap.h), or learns them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "platform/core/WinTypes.h"
#include "platform/remote/RemoteInbox.h"

class MidiInput {
 public:
  // nullptr and `problem` set when there is no sequencer (no /dev/snd/seq,
  // as in most containers) or the port cannot be made.
  static std::unique_ptr<MidiInput> Open(RemoteInbox& inbox, HWND window, UINT message, std::string* problem);
  // Stops the thread and waits for it: it wakes at once (a pipe).
  ~MidiInput();
  MidiInput(const MidiInput&) = delete;
  MidiInput& operator=(const MidiInput&) = delete;

  // The port's sequencer address, "client:port" (e.g. "128:0").
  int Client() const { return client_; }
  int Port() const { return port_; }

 private:
  struct Sequencer;
  MidiInput(std::unique_ptr<Sequencer> sequencer, int wakeRead, int wakeWrite, RemoteInbox& inbox, HWND window,
            UINT message);
  void Run();
  void ReadWaiting();

  std::unique_ptr<Sequencer> sequencer_;
  const int wakeRead_;
  const int wakeWrite_;
  RemoteInbox& inbox_;
  const HWND window_;
  const UINT message_;
  int client_ = -1;
  int port_ = -1;
  std::thread thread_;
};

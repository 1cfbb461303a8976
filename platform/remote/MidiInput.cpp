/*
 * Opens an ALSA sequencer port and reads it on a thread of its own. Run sleeps in poll on the
 * sequencer and a wake pipe; ReadWaiting drains the events, keeps note and controller presses and
 * pushes them into the inbox, posting a message to the window when the inbox asks for it. The
 * destructor ends the thread through the pipe.
 */
#include "platform/remote/MidiInput.h"

#include <alsa/asoundlib.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <vector>

#include "platform/core/PostMessage.h"

// Owns the handle, so each early return in Open closes a sequencer that was already opened.
struct MidiInput::Sequencer {
  snd_seq_t* handle = nullptr;
  ~Sequencer() {
    if (handle != nullptr) snd_seq_close(handle);
  }
};

std::unique_ptr<MidiInput> MidiInput::Open(RemoteInbox& inbox, HWND window, UINT message, std::string* problem) {
  // Asked first so that ALSA does not print its own complaint about the device.
  if (::access("/dev/snd/seq", R_OK | W_OK) != 0) {
    *problem = "no ALSA sequencer on this machine (/dev/snd/seq)";
    return nullptr;
  }
  auto sequencer = std::make_unique<Sequencer>();
  // Non-blocking mode lets ReadWaiting read until nothing is left and then go back to poll, where
  // the wake pipe is watched as well.
  int status = snd_seq_open(&sequencer->handle, "default", SND_SEQ_OPEN_INPUT, SND_SEQ_NONBLOCK);
  if (status < 0) {
    sequencer->handle = nullptr;
    *problem = std::string("ALSA sequencer: ") + snd_strerror(status);
    return nullptr;
  }
  snd_seq_set_client_name(sequencer->handle, "Velta");
  // The two capabilities let other clients send to the port and subscribe it to their own output.
  const int port = snd_seq_create_simple_port(sequencer->handle, "Velta",
                                              SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE,
                                              SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
  if (port < 0) {
    *problem = std::string("ALSA sequencer port: ") + snd_strerror(port);
    return nullptr;
  }
  int wake[2];
  if (::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) {
    *problem = "pipe";
    return nullptr;
  }
  // Read before the sequencer is moved into the new object, which leaves the local pointer null.
  const int client = snd_seq_client_id(sequencer->handle);
  std::unique_ptr<MidiInput> input(new MidiInput(std::move(sequencer), wake[0], wake[1], inbox, window, message));
  input->client_ = client;
  input->port_ = port;
  // The thread starts last, when the fields it uses are set.
  input->thread_ = std::thread([raw = input.get()] { raw->Run(); });
  return input;
}

MidiInput::MidiInput(std::unique_ptr<Sequencer> sequencer, int wakeRead, int wakeWrite, RemoteInbox& inbox,
                     HWND window, UINT message)
    : sequencer_(std::move(sequencer)),
      wakeRead_(wakeRead),
      wakeWrite_(wakeWrite),
      inbox_(inbox),
      window_(window),
      message_(message) {}

MidiInput::~MidiInput() {
  const char stop = 1;
  [[maybe_unused]] const ssize_t written = ::write(wakeWrite_, &stop, 1);
  // The thread uses the sequencer and the read end of the pipe, so it must have ended before
  // either is closed.
  if (thread_.joinable()) thread_.join();
  sequencer_.reset();
  ::close(wakeRead_);
  ::close(wakeWrite_);
}

void MidiInput::Run() {
  const int count = snd_seq_poll_descriptors_count(sequencer_->handle, POLLIN);
  // One slot more than ALSA needs: slot 0 is the wake pipe, so two sequencer descriptors make
  // three entries.
  std::vector<pollfd> fds(static_cast<std::size_t>(count > 0 ? count : 0) + 1);
  fds[0] = pollfd{wakeRead_, POLLIN, 0};
  if (count > 0) snd_seq_poll_descriptors(sequencer_->handle, fds.data() + 1, static_cast<unsigned>(count), POLLIN);
  for (;;) {
    if (::poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    // The pipe is checked before the sequencer, so a stop is not held up by waiting events. The
    // byte is never read, as the thread ends here.
    if (fds[0].revents != 0) return;
    ReadWaiting();
  }
}

void MidiInput::ReadWaiting() {
  for (;;) {
    snd_seq_event_t* event = nullptr;
    const int status = snd_seq_event_input(sequencer_->handle, &event);
    if (status == -ENOSPC) continue;  // the sequencer's queue overran: some events are lost, go on
    // An empty queue in non-blocking mode also comes back as a negative status, which is the
    // normal way out of this loop.
    if (status < 0 || event == nullptr) return;
    RemoteInput input;
    input.kind = RemoteInput::Midi;
    if (event->type == SND_SEQ_EVENT_NOTEON) {
      input.midi = MidiEvent{{MidiTrigger::Note, event->data.note.note}, event->data.note.channel,
                             event->data.note.velocity};
    } else if (event->type == SND_SEQ_EVENT_CONTROLLER) {
      input.midi = MidiEvent{{MidiTrigger::Control, static_cast<int>(event->data.control.param)},
                             event->data.control.channel, event->data.control.value};
    } else {
      continue;
    }
    // Releases are of no use to anyone: they never reach the window.
    if (!IsMidiPress(input.midi)) continue;
    // The message carries no data; the event itself waits in the inbox. Posting only on Announce
    // means that not every push costs a message.
    if (inbox_.Push(std::move(input)) == RemoteInbox::PushResult::Announce) ::PostMessage(window_, message_, 0, 0);
  }
}

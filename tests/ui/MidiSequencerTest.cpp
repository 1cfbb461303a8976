// The MIDI input on a real ALSA sequencer: another client connects to the
// "Velta" port and plays the default notes. Needs /dev/snd/seq (on a machine
// without a sound card: modprobe snd-seq-dummy); skipped without it.
#include <alsa/asoundlib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>

#include "resources/ResourceIds.h"
#include "tests/testing/DialogDriver.h"
#include "ui/RemoteControl.h"

namespace {

TEST(MidiSequencerTest, NotesFromAnotherSequencerClientStepTheCues) {
  // The sequencer needs both reading and writing; GTEST_SKIP leaves the test before a window is
  // made.
  if (::access("/dev/snd/seq", R_OK | W_OK) != 0) {
    GTEST_SKIP() << "no ALSA sequencer here (/dev/snd/seq is missing): load it with `modprobe snd-seq-dummy` "
                    "(or any sound driver) to run this test";
  }
  DialogDriver ui;
  ui.app.CntDwnSel = 0;
  ui.app.MidiListen = 1;
  ASSERT_TRUE(ui.Start());
  ASSERT_TRUE(ui.dlg->remote->midi) << ui.dlg->remote->midiProblem;
  ASSERT_TRUE(ui.OpenCueFile(ui.files.Write("show.txt", "|D4 One|D4 Two|D4 Three")));

  snd_seq_t* seq = nullptr;
  ASSERT_GE(snd_seq_open(&seq, "default", SND_SEQ_OPEN_OUTPUT, 0), 0);
  snd_seq_set_client_name(seq, "Velta test keyboard");
  // These two capabilities let other clients read from the port and subscribe to it, which the
  // connection below needs.
  const int port = snd_seq_create_simple_port(seq, "out", SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ,
                                              SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
  ASSERT_GE(port, 0);
  ASSERT_GE(snd_seq_connect_to(seq, port, ui.dlg->remote->midi->Client(), ui.dlg->remote->midi->Port()), 0);

  auto play = [&](int note, int velocity) {
    snd_seq_event_t event;
    // Clearing comes first, because the setters fill in just their own fields. The event goes to
    // the port's subscribers, and "direct" skips both queue and output buffer, so no drain call is
    // needed.
    snd_seq_ev_clear(&event);
    snd_seq_ev_set_source(&event, port);
    snd_seq_ev_set_subs(&event);
    snd_seq_ev_set_direct(&event);
    snd_seq_ev_set_noteon(&event, 0, note, velocity);
    snd_seq_event_output_direct(seq, &event);
  };
  auto waitFor = [&](const std::string& text) {
    // Delivery takes a moment, so the window is pumped for up to five seconds. The last text is
    // returned, so a failure shows where the cues stood.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (ui.Text(IDC_CUE_TEXT) != text && std::chrono::steady_clock::now() < deadline) {
      ui.RunPending();
      usleep(1000);
    }
    return ui.Text(IDC_CUE_TEXT);
  };
  play(64, 100);
  EXPECT_EQ(waitFor("Two"), "Two");
  // In MIDI a note-on with velocity 0 means note-off.
  play(64, 0);  // the release: nothing
  play(64, 90);
  EXPECT_EQ(waitFor("Three"), "Three");
  // Note 65 steps back, where 64 steps forward.
  play(65, 90);
  EXPECT_EQ(waitFor("Two"), "Two");
  snd_seq_close(seq);
}

}  // namespace

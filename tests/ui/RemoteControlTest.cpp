// Remote control over real OSC packets on the loopback: each command does
// what its key, button or menu command does, feedback reaches the
// subscribers, and bad packets change nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/BusyWait.h"
#include "platform/core/PostMessage.h"
#include "resources/ResourceIds.h"
#include "tests/testing/DialogDriver.h"
#include "tests/testing/OscTestClient.h"
#include "ui/RemoteControl.h"

namespace {

using Calls = std::vector<std::string>;
using Texts = std::vector<std::string>;

// Sends real packets from a test client to the dialog's listener and checks both the reply and
// what the window then shows. A packet is checked by the listener, waits in an inbox, is run on
// the window's own thread and is answered; state changes go out to subscribers on the same socket.
// Start must come first in most tests, because it opens the listener and learns its port. The MIDI
// tests derive from the same fixture but put their input straight into the inbox, so they exercise
// the part after the socket.
class RemoteControlTest : public ::testing::Test {
 protected:
  // Listening on a free port of 127.0.0.1, as --osc PORT does.
  void Start(const std::string& script = "|D4 One|D4 Two|D4 Three", int countdownSelection = 0) {
    // These settings are read while the dialog starts, so they have to be in place before
    // ui.Start().
    ui.app.CntDwnSel = countdownSelection;
    ui.app.StartOscPort = 0;
    ASSERT_TRUE(ui.Start());
    // Fatal, because the port is read through both pointers next. In a helper a fatal failure
    // leaves only the helper; the calling test still goes on.
    ASSERT_TRUE(ui.dlg->remote && ui.dlg->remote->osc) << "the listener is open";
    // Port 0 asked for any free one, so the number in use is known only now.
    port = ui.dlg->remote->osc->Port();
    if (!script.empty()) {
      ASSERT_TRUE(ui.OpenCueFile(ui.files.Write("show.txt", script)));
    }
  }

  // The length has to be set before the open, when the dialog reads it. The record is cleared
  // afterwards so that a test sees just the calls its own commands cause.
  void OpenMovie(double seconds = 60.0) {
    ui.players->windowless.duration = seconds;
    ASSERT_TRUE(ui.OpenMovieFile(ui.files.Write("clip.mp4", "movie")));
    ui.players->ClearCalls();
  }

  // Returns the text of the reply: "ok", "error: ..." with the reason, or "(no reply)". Other
  // messages that arrive meanwhile are kept in client.received.
  std::string Send(const std::string& address, std::vector<OscArgument> arguments = {}) {
    return client.Command(ui, port, address, std::move(arguments));
  }

  // What the operator sees, to show that something changed nothing.
  std::string Shown() {
    // Joined into one string so that a single comparison before and after covers all of it, and a
    // failure prints both states in full.
    return ui.Text(IDC_CUE_TEXT) + "|" + std::to_string(ui.SpinPos()) + "|" + ui.Text(IDC_TIMER) + "|" +
           std::to_string(ui.Visible(IDC_TIMER)) + "|" + ui.Text(IDC_PLAY) + "|" + ui.Text(IDC_MOVIE_TIME) + "|" +
           std::to_string(ui.dlg->FntSizSel) + "|" + std::to_string(ui.dlg->Mute);
  }

  Texts Described(const std::vector<OscMessage>& messages) {
    Texts texts;
    for (const OscMessage& message : messages) texts.push_back(Describe(message));
    return texts;
  }

  DialogDriver ui;
  OscTestClient client;
  // Stays 0 until Start has run; tests that start the dialog themselves do not use it.
  std::uint16_t port = 0;
};

TEST_F(RemoteControlTest, GoStartsARunAsTheTimerButtonAndStopEndsItAsEscape) {
  Start();
  EXPECT_EQ(Send("/velta/go"), "ok");
  EXPECT_EQ(ui.Text(IDC_TIMER), "Running...");
  // Without a countdown One ends after 4 s, so at 5 s the run is one second into Two.
  ui.Advance(5000);
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Two");
  EXPECT_EQ(Send("/velta/stop"), "ok");
  EXPECT_EQ(ui.Text(IDC_TIMER), "Start Timer");
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Two");
  // Longer than the 3 s that Two had left, so a run still going in secret would have moved on to
  // Three.
  ui.Advance(10000);
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Two") << "stopped where it had got";
}

TEST_F(RemoteControlTest, GoDuringARunStopsItAsTheTimerButtonDoes) {
  Start();
  ASSERT_EQ(Send("/velta/go"), "ok");
  ui.Advance(1000);
  // The same command both starts and stops. A controller that sends it twice therefore ends the
  // run it has just started.
  EXPECT_EQ(Send("/velta/go"), "ok");
  EXPECT_EQ(ui.Text(IDC_TIMER), "Start Timer");
}

TEST_F(RemoteControlTest, NextPrevAndCueStepAsTheKeysAndTheSpinner) {
  Start();
  EXPECT_EQ(Send("/velta/next"), "ok");
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Two");
  EXPECT_EQ(ui.SpinPos(), 2);
  // Cues are numbered from 1, as in the spinner: 3 is the third one.
  EXPECT_EQ(Send("/velta/cue", {OscArgument::Int(3)}), "ok");
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Three");
  EXPECT_EQ(ui.SpinPos(), 3);
  EXPECT_EQ(Send("/velta/prev"), "ok");
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Two");
  // A step during a run stops it, as a key does.
  ASSERT_EQ(Send("/velta/go"), "ok");
  // Stops the run and still takes the step, from Two to Three, in one command.
  EXPECT_EQ(Send("/velta/next"), "ok");
  EXPECT_EQ(ui.Text(IDC_TIMER), "Start Timer");
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Three");
}

TEST_F(RemoteControlTest, CommandsTheWindowCannotTakeNowAreRefusedAndChangeNothing) {
  // No script and no movie, so the first four commands have nothing to act on.
  Start("");
  EXPECT_EQ(Send("/velta/go"), "error: nothing to start");
  EXPECT_EQ(Send("/velta/next"), "error: no such cue");
  EXPECT_EQ(Send("/velta/movie/play"), "error: the Movie button is not offered");
  EXPECT_EQ(Send("/velta/mute", {OscArgument::Int(1)}), "error: no movie");
  // The refusal must come before the flag is changed, or the next movie would start silent.
  EXPECT_FALSE(ui.dlg->Mute);
  ASSERT_TRUE(ui.OpenCueFile(ui.files.Write("show.txt", "|D4 One|D4 Two|D4 Three")));
  const std::string before = Shown();
  EXPECT_EQ(Send("/velta/prev"), "error: no such cue");
  // 0 and 4 lie just outside the valid 1 to 3.
  EXPECT_EQ(Send("/velta/cue", {OscArgument::Int(0)}), "error: no such cue");
  EXPECT_EQ(Send("/velta/cue", {OscArgument::Int(4)}), "error: no such cue");
  // The smallest 32-bit integer, written this way because 2147483648 does not fit an int literal.
  // Taking 1 from such a number to get an index would overflow, so the range has to be checked
  // first.
  EXPECT_EQ(Send("/velta/cue", {OscArgument::Int(-2147483647 - 1)}), "error: no such cue");
  EXPECT_EQ(Send("/velta/font", {OscArgument::Float(31)}), "error: not a size of the font size list");
  EXPECT_EQ(Send("/velta/movie/seek", {OscArgument::Float(3)}), "error: the movie time cannot be typed now");
  EXPECT_EQ(Shown(), before);
}

TEST_F(RemoteControlTest, FontPicksASizeOfTheList) {
  Start();
  EXPECT_EQ(Send("/velta/font", {OscArgument::Float(30)}), "ok");
  // The argument is a size and FntSizSel its place in the list: size 30 stands at 1. That size 5
  // stands at 5 is chance. Both number types are accepted.
  EXPECT_EQ(ui.dlg->FntSizSel, 1);
  EXPECT_EQ(Send("/velta/font", {OscArgument::Int(5)}), "ok");
  EXPECT_EQ(ui.dlg->FntSizSel, 5);
}

TEST_F(RemoteControlTest, MoviePlayAndPauseAreTheMovieButtonAndSeekIsATypedTime) {
  // A cue without timing leaves the Movie button on offer, which play, pause and seek depend on.
  Start("|Intro without timing");
  OpenMovie();
  ASSERT_TRUE(ui.Visible(IDC_PLAY));
  EXPECT_EQ(Send("/velta/movie/seek", {OscArgument::Float(12.5)}), "ok");
  EXPECT_EQ(ui.players->CallsOf("Seek"), Calls{"Seek 12.5"});
  EXPECT_EQ(ui.Text(IDC_MOVIE_TIME), "00:00:12.5 ");
  // The movie is 60 s long, so 61 lies past its end.
  EXPECT_EQ(Send("/velta/movie/seek", {OscArgument::Float(61)}), "error: not a time in the movie");
  EXPECT_EQ(Send("/velta/movie/seek", {OscArgument::Float(-1)}), "error: not a time in the movie");
  EXPECT_EQ(ui.players->CallsOf("Seek"), Calls{"Seek 12.5"}) << "a refused seek moves nothing";

  // Position 500 stands for 30 s of this 60 s movie, the starting point for the time read at the
  // end.
  ASSERT_TRUE(ui.MoveSlider(IDC_MOVIE_POS, 500));
  ui.players->ClearCalls();
  EXPECT_EQ(Send("/velta/movie/play"), "ok");
  EXPECT_EQ(ui.Text(IDC_PLAY), "PAUSE");
  EXPECT_EQ(ui.players->CallsOf("Play"), Calls{"Play"});
  EXPECT_EQ(Send("/velta/movie/play"), "ok") << "already playing: nothing more";
  EXPECT_EQ(ui.players->CallsOf("Play"), Calls{"Play"});
  EXPECT_EQ(Send("/velta/movie/seek", {OscArgument::Float(3)}), "error: the movie time cannot be typed now");
  ui.Advance(2000);
  EXPECT_EQ(Send("/velta/movie/pause"), "ok");
  EXPECT_EQ(ui.Text(IDC_PLAY), "PLAY");
  // 30 s from the slider plus the 2 s played.
  EXPECT_EQ(ui.Text(IDC_MOVIE_TIME), "00:00:32.0 ");
}

TEST_F(RemoteControlTest, MuteIsTheMuteButton) {
  Start();
  OpenMovie();
  EXPECT_EQ(Send("/velta/mute", {OscArgument::Int(1)}), "ok");
  EXPECT_TRUE(ui.dlg->Mute);
  EXPECT_FALSE(ui.Enabled(IDC_VOLUME));
  EXPECT_EQ(ui.players->CallsOf("SetVolume").back(), "SetVolume 0");
  // The button toggles but the command names the state wanted, so repeating it must not unmute.
  EXPECT_EQ(Send("/velta/mute", {OscArgument::Int(1)}), "ok");
  EXPECT_TRUE(ui.dlg->Mute) << "1 twice stays muted";
  EXPECT_EQ(Send("/velta/mute", {OscArgument::Int(2)}), "error: mute takes 0 or 1");
  EXPECT_EQ(Send("/velta/mute", {OscArgument::Int(0)}), "ok");
  EXPECT_FALSE(ui.dlg->Mute);
}

TEST_F(RemoteControlTest, AMessageBoxInFrontOfTheWindowHoldsRemoteCommandsOffAsItHoldsTheKeys) {
  Start();
  bool asked = false;
  std::string reply;
  // While the box is up a remote "next" comes in.
  ui.backend.SetMessageBoxResponder([&](const MessageBoxRequest&) {
    // Asks once only. A further box would otherwise send another command and replace the reply
    // being checked.
    if (!asked) {
      asked = true;
      reply = client.Command(ui, port, "/velta/next");
    }
    return IDOK;
  });
  // The second start point lies before the first, which brings up the message box while the file
  // is being opened.
  ASSERT_TRUE(ui.OpenCueFile(ui.files.Write("bad.txt", "|S5 D2 One|S1 D2 Two")));  // timing errors: a box
  // Without a box the responder never runs and the reply stays empty, so this tells a missing box
  // from a wrong answer.
  ASSERT_TRUE(asked);
  EXPECT_EQ(reply, "error: the window is busy (a message box is open)");
  // Refused for good, not put off: the step does not happen after the box has closed either.
  EXPECT_EQ(ui.SpinPos(), 1);
}

// A command whose handler shows a message box: commands that come meanwhile
// wait for the box to close and then run in their turn.
TEST_F(RemoteControlTest, CommandsArrivingWhileACommandShowsAMessageBoxWaitTheirTurn) {
  Start("|S5 D4 One|S10 D4 Two");
  OpenMovie();
  // Set after the movie has opened, so it is the run's own seek that fails.
  ui.players->windowless.seek = false;  // the start point cannot be found: a box
  OscTestClient second;
  bool boxShown = false;
  std::optional<OscMessage> duringTheBox;
  ui.backend.SetMessageBoxResponder([&](const MessageBoxRequest& request) {
    boxShown = request.text == "Could not locate movie start point";
    // Sends without waiting for the reply, since none can come until this responder has returned
    // and the box is closed.
    second.Send(port, OscMessage{"/velta/next", {}});
    // Gives the window a limited time to answer; an empty result is the one wanted here.
    duringTheBox = second.Receive(ui, 300);
    return IDOK;
  });
  // "ok" means the command was carried out as the button would be, even though the operator was
  // shown an error on the way.
  EXPECT_EQ(Send("/velta/go"), "ok");
  ASSERT_TRUE(boxShown);
  EXPECT_FALSE(duringTheBox.has_value()) << Describe(*duringTheBox);
  // One drain period is enough for the waiting command to be picked up.
  ui.Advance(RemoteControl::DrainPeriodMs);
  const std::optional<OscMessage> reply = second.Receive(ui);
  ASSERT_TRUE(reply.has_value());
  EXPECT_EQ(Describe(*reply), "/velta/reply /velta/next ok");
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Two");
  EXPECT_EQ(ui.dlg->remote->counts.outOfOrder, 0u);
}

TEST_F(RemoteControlTest, SubscribersHearTheStateAndEveryChangeUntilTheyUnsubscribe) {
  Start("|D4 One|D4 Two|D4 Three", 1);  // a 5 s countdown
  EXPECT_EQ(Send("/velta/subscribe"), "ok");
  // The current state is sent at once on subscribing, so a new listener need not wait for the
  // first change.
  EXPECT_EQ(Described(client.received), (Texts{"/velta/state/cue 1 One", "/velta/state/run ready"}));
  client.received.clear();

  ASSERT_TRUE(ui.PressKey(VK_RIGHT));  // the operator's own key
  EXPECT_EQ(Described(client.Collect(ui)), Texts{"/velta/state/cue 2 Two"});

  EXPECT_EQ(Send("/velta/go"), "ok");
  EXPECT_EQ(Described(client.received), (Texts{"/velta/state/run countdown", "/velta/state/countdown 5"}));
  client.received.clear();
  ui.Advance(1000);
  EXPECT_EQ(Described(client.Collect(ui)), Texts{"/velta/state/countdown 4"});
  // Takes in the rest of the countdown, 3, 2 and 1, and the start of the run; no 0 is sent.
  ui.Advance(4000);
  EXPECT_EQ(Described(client.Collect(ui)),
            (Texts{"/velta/state/countdown 3", "/velta/state/countdown 2", "/velta/state/countdown 1",
                   "/velta/state/run running"}));
  // Two lasts 4 s, so this reaches Three exactly. The run stays "running", and an unchanged state
  // is not sent again.
  ui.Advance(4000);
  EXPECT_EQ(Described(client.Collect(ui)), Texts{"/velta/state/cue 3 Three"});

  EXPECT_EQ(Send("/velta/unsubscribe"), "ok");
  // Ending the run is a change a subscriber would have heard of, so the silence is down to the
  // unsubscribing.
  ASSERT_TRUE(ui.PressKey(VK_ESCAPE));
  EXPECT_TRUE(client.Collect(ui).empty()) << "nothing after unsubscribing";
}

TEST_F(RemoteControlTest, EveryReplyGoesToEverySubscriberToo) {
  Start();
  OscTestClient watcher;
  EXPECT_EQ(watcher.Command(ui, port, "/velta/subscribe"), "ok");
  ASSERT_EQ(Send("/velta/cue", {OscArgument::Int(2)}), "ok");
  // The state comes before the reply, so a subscriber has the new cue by the time it learns that
  // the command is done.
  EXPECT_EQ(Described(watcher.Collect(ui)), (Texts{"/velta/state/cue 2 Two", "/velta/reply /velta/cue ok"}));
  EXPECT_EQ(Send("/velta/cue", {OscArgument::Int(9)}), "error: no such cue");
  // A refused command gives its reply and no state message, as nothing changed.
  EXPECT_EQ(Described(watcher.Collect(ui)), Texts{"/velta/reply /velta/cue error: no such cue"});
}

TEST_F(RemoteControlTest, ASubscriptionLapsesAfterSixtySecondsWithoutRenewal) {
  Start();
  ASSERT_EQ(Send("/velta/subscribe"), "ok");
  client.received.clear();
  ui.Advance(59000);
  ASSERT_TRUE(ui.PressKey(VK_RIGHT));
  EXPECT_EQ(Described(client.Collect(ui)), Texts{"/velta/state/cue 2 Two"});
  ASSERT_EQ(Send("/velta/subscribe"), "ok");  // renewed at 59 s: good until 119 s
  client.received.clear();
  ui.Advance(59000);
  ASSERT_TRUE(ui.PressKey(VK_RIGHT));
  EXPECT_EQ(Described(client.Collect(ui)), Texts{"/velta/state/cue 3 Three"});
  // 118 s have passed since the start and this makes it 119, exactly 60 s after the renewal: the
  // limit itself already counts as lapsed.
  ui.Advance(1000);
  ASSERT_TRUE(ui.PressKey(VK_LEFT));
  EXPECT_TRUE(client.Collect(ui).empty()) << "60 s since the renewal";
}

TEST_F(RemoteControlTest, TheMoviePositionGoesOutOnceASecondWhileItPlays) {
  Start("|Intro without timing");
  OpenMovie();
  ASSERT_EQ(Send("/velta/subscribe"), "ok");
  client.received.clear();
  ASSERT_EQ(Send("/velta/movie/play"), "ok");
  client.received.clear();
  // 50 ms past the third second, so the third message is surely out and the fourth far off.
  ui.Advance(3050);
  Texts positions;
  for (const OscMessage& message : client.Collect(ui)) {
    if (message.address == "/velta/state/movie") positions.push_back(Describe(message));
  }
  // Refreshed every 100 ms; sent at 1.0, 2.0 and 3.0 s after the last.
  EXPECT_EQ(positions.size(), 3u) << ::testing::PrintToString(positions);
}

// Nothing a sender can put into a packet changes the window, and each
// sender's first bad packet is reported once.
TEST_F(RemoteControlTest, BadPacketsChangeNothingAndTheFirstFromEachSenderIsReportedOnce) {
  Start();
  OpenMovie();
  // Puts the window on the middle cue, so a stray step in either direction would show.
  ASSERT_EQ(Send("/velta/next"), "ok");
  const std::string before = Shown();
  ui.players->ClearCalls();
  // Counted from here, because the commands above were themselves processed.
  const std::uint64_t processed = ui.dlg->remote->counts.processed;

  ::testing::internal::CaptureStderr();
  // Broken at the packet level, so none gets a reply. They run from an empty packet and one of two
  // bytes, through a command cut short and a bundle with nothing in it, to 4000 bytes that make no
  // message.
  const std::vector<std::vector<std::uint8_t>> raw = {
      {},
      {'g', 'o'},
      {'/', 'v', 'e', 'l', 't', 'a', '/', 'g', 'o', 0, 0, 0},            // no type tags
      {'/', 'v', 'e', 'l', 't', 'a', '/', 'c', 'u', 'e', 0, 0, ',', 'i', 0, 0},  // the integer missing
      {'#', 'b', 'u', 'n', 'd', 'l', 'e', 0, 0, 0, 0, 0, 0, 0, 0, 1},
      std::vector<std::uint8_t>(4000, 0xFF),
  };
  for (const auto& bytes : raw) client.SendRaw(port, bytes);
  // A second socket has its own port and so counts as another sender with a first bad packet of
  // its own.
  OscTestClient second;
  second.Send(port, OscMessage{"/velta/explode", {}});
  // Readable as messages, but with the wrong type, count or value of arguments, or an address of
  // some other program.
  const std::vector<std::pair<std::string, std::vector<OscArgument>>> refused = {
      {"/velta/cue", {OscArgument::Float(1)}},
      {"/velta/cue", {OscArgument::String("1")}},
      {"/velta/go", {OscArgument::Int(1)}},
      {"/velta/movie/seek", {}},
      {"/velta/movie/seek", {OscArgument::Float(std::nan(""))}},
      {"/cue/1/start", {}},
  };
  for (const auto& [address, arguments] : refused) client.Send(port, OscMessage{address, arguments});
  // Well-formed /velta/ messages are told why (the others get nothing).
  const Texts replies = Described(client.Collect(ui, 300));
  // Taken after Collect has let the packets be handled; ending the capture sooner would lose their
  // lines.
  const std::string errors = ::testing::internal::GetCapturedStderr();

  // Five replies to six messages: /cue/1/start is outside /velta/ and gets none.
  EXPECT_EQ(replies, (Texts{"/velta/reply /velta/cue error: takes one whole number (i)",
                            "/velta/reply /velta/cue error: takes one whole number (i)",
                            "/velta/reply /velta/go error: takes no argument",
                            "/velta/reply /velta/movie/seek error: takes one number (f)",
                            "/velta/reply /velta/movie/seek error: takes a finite number"}));
  EXPECT_EQ(Shown(), before);
  EXPECT_TRUE(ui.players->calls.empty()) << ::testing::PrintToString(ui.players->calls);
  EXPECT_EQ(ui.dlg->remote->counts.processed, processed) << "nothing reached the window";
  // 6 raw packets, 6 refused messages and the one from the second sender make 13.
  EXPECT_EQ(ui.dlg->remote->osc->Counts().refused, raw.size() + refused.size() + 1);
  // One line per sender, naming it.
  const std::string me = "127.0.0.1:" + std::to_string(client.Port());
  const std::string other = "127.0.0.1:" + std::to_string(second.Port());
  // Counts line ends, so a second report for either sender would fail here even if its text were
  // right.
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 2) << errors;
  EXPECT_NE(errors.find("OSC from " + me + " refused: not an OSC packet (length)"), std::string::npos) << errors;
  EXPECT_NE(errors.find("OSC from " + other + " refused: /velta/explode: unknown address"), std::string::npos)
      << errors;

  // From Two to Three: a single step, so none of the refused packets left a command behind.
  EXPECT_EQ(Send("/velta/next"), "ok") << "and the listener goes on";
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Three");
}

TEST_F(RemoteControlTest, TheRemoteMenuShowsWhereItListensAndSwitchesIt) {
  Start();
  const std::string loopback = "OSC on 127.0.0.1, port " + std::to_string(port);
  EXPECT_TRUE(ui.MenuChecked(ID_REMOTE_OSC));
  EXPECT_FALSE(ui.MenuChecked(ID_REMOTE_NETWORK));
  EXPECT_FALSE(ui.MenuEnabled(ID_REMOTE_OSC_INFO));
  char caption[128] = "";
  GetMenuString(GetMenu(ui.dlg->m_hWnd), ID_REMOTE_OSC_INFO, caption, sizeof caption, MF_BYCOMMAND);
  EXPECT_EQ(std::string(caption), loopback);

  // Changing the address means closing the listener and opening it again; the port must survive
  // that, as senders are set up for it.
  ASSERT_TRUE(ui.ChooseMenu(ID_REMOTE_NETWORK));
  EXPECT_TRUE(ui.MenuChecked(ID_REMOTE_NETWORK));
  GetMenuString(GetMenu(ui.dlg->m_hWnd), ID_REMOTE_OSC_INFO, caption, sizeof caption, MF_BYCOMMAND);
  EXPECT_EQ(std::string(caption), "OSC on all addresses, port " + std::to_string(port));
  EXPECT_EQ(Send("/velta/next"), "ok") << "listening again on the same port";

  ASSERT_TRUE(ui.ChooseMenu(ID_REMOTE_OSC));
  EXPECT_FALSE(ui.MenuChecked(ID_REMOTE_OSC));
  EXPECT_EQ(client.Command(ui, port, "/velta/next"), "(no reply)");
  // Still the cue reached by the step above; the command sent to the closed port did nothing.
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Two");
}

TEST_F(RemoteControlTest, ThePortInUseIsToldAndTheWindowWorksOn) {
  // Created before the dialog starts, so the port is already taken when the listener tries for it.
  // Start() cannot be used here because it insists on an open listener.
  OscTestClient holder;  // holds a port of 127.0.0.1
  ui.app.StartOscPort = holder.Port();
  ASSERT_TRUE(ui.Start());
  EXPECT_FALSE(ui.dlg->remote->osc);
  EXPECT_NE(ui.LastMessageBox().find("Could not listen for OSC on 127.0.0.1, port " + std::to_string(holder.Port())),
            std::string::npos)
      << ui.LastMessageBox();
  EXPECT_FALSE(ui.MenuChecked(ID_REMOTE_OSC));
}

TEST_F(RemoteControlTest, ListeningChosenInTheMenuIsSaved) {
  // The saved port, used when listening is switched on from the menu, as opposed to StartOscPort,
  // which applies to the one run.
  ui.app.OscPort = 0;  // any free port, for this test
  ASSERT_TRUE(ui.Start());
  EXPECT_FALSE(ui.dlg->remote->osc) << "off by default";
  ASSERT_TRUE(ui.ChooseMenu(ID_REMOTE_OSC));
  ASSERT_TRUE(ui.dlg->remote->osc);
  ASSERT_TRUE(ui.Close());
  // Read after the close, which is when the choice is stored.
  EXPECT_EQ(ui.app.OscListen, 1);
}

TEST_F(RemoteControlTest, ListeningAskedForOnTheCommandLineIsNotSaved) {
  Start();
  ASSERT_TRUE(ui.Close());
  EXPECT_EQ(ui.app.OscListen, 0) << "--osc listens for that run only";
}

// MIDI messages as the input's thread hands them over: mapped by the table,
// or learnt.
class RemoteMidiTest : public RemoteControlTest {
 protected:
  // Does what the input's thread does: pushes the event and posts a message only if the inbox asks
  // for it. Any other result needs no post, as with a message already under way. RunPending then
  // lets the window act before the test looks.
  void Deliver(MidiTrigger trigger, int value = 100) {
    RemoteInput input;
    input.kind = RemoteInput::Midi;
    input.midi = MidiEvent{trigger, 0, value};
    if (ui.dlg->remote->inbox.Push(std::move(input)) == RemoteInbox::PushResult::Announce) {
      PostMessage(ui.dlg->m_hWnd, WM_REMOTEINPUT, 0, 0);
    }
    ui.RunPending();
  }
};

TEST_F(RemoteMidiTest, TheDefaultNotesDriveTheCues) {
  Start();
  // The notes are next (64), go (60), stop (62) and previous (65), so the cue goes from One to Two
  // and back, with a short run between.
  Deliver({MidiTrigger::Note, 64});
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Two");
  Deliver({MidiTrigger::Note, 60});
  EXPECT_EQ(ui.Text(IDC_TIMER), "Running...");
  Deliver({MidiTrigger::Note, 62});
  EXPECT_EQ(ui.Text(IDC_TIMER), "Start Timer");
  Deliver({MidiTrigger::Note, 65});
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "One");
  Deliver({MidiTrigger::Note, 61});
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "One") << "an unmapped note does nothing";
}

// A flood keeps the drain's timer going; when it fires in the waits of a
// movie being opened, the commands wait for the open to end.
TEST_F(RemoteMidiTest, CommandsWaitForAMovieBeingOpenedAndRunAfterIt) {
  Start();
  std::string cueDuringTheOpen;
  ui.players->duringOpen = [&] {
    RemoteInput input;
    input.kind = RemoteInput::Midi;
    input.midi = MidiEvent{{MidiTrigger::Note, 64}, 0, 100};  // next
    // The result is left unused and no message is posted: here the timer set below is to find the
    // input.
    ui.dlg->remote->inbox.Push(std::move(input));
    ui.dlg->SetTimer(RemoteDrainTimerId, RemoteControl::DrainPeriodMs);  // as a flood leaves it
    ui.dlg->remote->draining = true;
    // Makes the drain timer due, so that it fires within the slice on the next line, while the
    // open is still in progress.
    ui.backend.MoveClock(RemoteControl::DrainPeriodMs);
    KeepPaintingWhileBusy();
    cueDuringTheOpen = ui.Text(IDC_CUE_TEXT);
  };
  ASSERT_TRUE(ui.OpenMovieFile(ui.files.Write("clip.mp4", "movie")));
  EXPECT_EQ(cueDuringTheOpen, "One");
  // The input stayed in the inbox, so one period after the open it runs without being sent again.
  ui.Advance(RemoteControl::DrainPeriodMs);
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Two");
}

TEST_F(RemoteMidiTest, LearnTakesTheNextMessageForTheCommandAndTheTableIsSaved) {
  Start();
  // The learn items follow the order of the commands, which makes 2 the offset of next.
  const UINT learnNext = ID_REMOTE_LEARN_FIRST + 2;  // go, stop, next...
  ASSERT_TRUE(ui.ChooseMenu(learnNext));
  EXPECT_TRUE(ui.MenuChecked(learnNext));
  Deliver({MidiTrigger::Control, 20}, 127);
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "One") << "a learnt message does not also run";
  // Learning ends with the one message taken; the tick would otherwise promise that the next one
  // is taken as well.
  EXPECT_FALSE(ui.MenuChecked(learnNext));
  char caption[128] = "";
  GetMenuString(GetMenu(ui.dlg->m_hWnd), learnNext, caption, sizeof caption, MF_BYCOMMAND);
  EXPECT_EQ(std::string(caption), "Next cue: CC 20");
  Deliver({MidiTrigger::Control, 20}, 127);
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Two");
  Deliver({MidiTrigger::Note, 64});
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Two") << "note 64 no longer steps";
  ASSERT_TRUE(ui.Close());
  // The learnt trigger replaces note 64 rather than joining it, and its entry moves to the end of
  // the table.
  EXPECT_EQ(ui.app.MidiMap, "go=note:60,stop=note:62,prev=note:65,next=cc:20");
}

}  // namespace

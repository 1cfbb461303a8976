// Opening and closing the remote listeners, and the Remote menu: OSC on or
// off, on the loopback address or the network, the port and address in use,
// the MIDI input, and MIDI learn.
#include <cstdio>
#include <string>
#include <vector>

#include "app/VeltaApp.h"
#include "platform/remote/MidiMap.h"
#include "resources/ResourceIds.h"
#include "ui/OperatorMessage.h"
#include "ui/RemoteControl.h"
#include "ui/VeltaDlg.h"

namespace {

// The commands of the MIDI learn submenu, in the order of its items.
std::vector<RemoteVerb> LearnableVerbs() {
  std::vector<RemoteVerb> verbs;
  for (std::size_t i = 0; i < RemoteVerbCount; ++i) {
    if (IsMidiMappable(RemoteVerbs[i].verb)) verbs.push_back(RemoteVerbs[i].verb);
  }
  return verbs;
}

}  // namespace

// At start: the OSC listener when the command line or the settings ask for
// it, the MIDI input when the settings do. A port that cannot be had is told
// to the operator; the window works on without it.
void CVeltaDlg::StartRemote() {
  remote = std::make_unique<RemoteControl>();
  if (!remote->midiMap.Parse(MidiMapText)) {
    std::fprintf(stderr, "velta: the MIDI table in the settings (MidiMap=%s) is not usable; the default is used\n",
                 MidiMapText.c_str());
    remote->midiMap = MidiMap::Default();
    MidiMapText = remote->midiMap.Text();
  }
  if (app.StartOscPort >= 0) {
    OpenOsc(static_cast<std::uint16_t>(app.StartOscPort), app.StartOscAnyAddress);
  } else if (OscListen) {
    OpenOsc(static_cast<std::uint16_t>(OscPort), OscNetwork);
  }
  if (MidiListen) OpenMidi();
  RefreshRemoteMenu();
}

// Closes the listeners; each waits for its thread, which ends at once.
void CVeltaDlg::StopRemote() {
  if (!remote) return;
  KillTimer(RemoteDrainTimerId);
  remote->osc.reset();
  remote->midi.reset();
  remote.reset();
}

bool CVeltaDlg::OpenOsc(std::uint16_t port, bool allAddresses) {
  remote->osc.reset();
  remote->osc = OscListener::Open(port, allAddresses, remote->inbox, m_hWnd, WM_REMOTEINPUT, &remote->oscProblem);
  if (!remote->osc) {
    const std::string text = "Could not listen for OSC on " + std::string(allAddresses ? "all addresses" : "127.0.0.1") +
                             ", port " + std::to_string(port) + ":\r" + remote->oscProblem;
    std::fprintf(stderr, "velta: %s\n", remote->oscProblem.c_str());
    ShowOperatorMessage(text.c_str());
    return false;
  }
  remote->sent.valid = false;
  return true;
}

bool CVeltaDlg::OpenMidi() {
  remote->midi.reset();
  remote->midi = MidiInput::Open(remote->inbox, m_hWnd, WM_REMOTEINPUT, &remote->midiProblem);
  if (!remote->midi) {
    std::fprintf(stderr, "velta: MIDI input: %s\n", remote->midiProblem.c_str());
    ShowOperatorMessage(("Could not open the MIDI input:\r" + remote->midiProblem).c_str());
    return false;
  }
  return true;
}

void CVeltaDlg::OnRemoteMenuCommand(UINT id) {
  if (!remote) return;
  if (id == ID_REMOTE_OSC) {
    if (remote->osc) {
      remote->osc.reset();
      OscListen = 0;
    } else if (OpenOsc(static_cast<std::uint16_t>(OscPort), OscNetwork)) {
      OscListen = 1;
    }
  } else if (id == ID_REMOTE_NETWORK) {
    const bool network = !(remote->osc ? remote->osc->AllAddresses() : OscNetwork != 0);
    OscNetwork = network ? 1 : 0;
    // Listening goes on, on the same port, with the new reach.
    if (remote->osc) OpenOsc(remote->osc->Port(), network);
  } else if (id == ID_REMOTE_MIDI) {
    if (remote->midi) {
      remote->midi.reset();
      MidiListen = 0;
    } else if (OpenMidi()) {
      MidiListen = 1;
    }
  } else if (id >= ID_REMOTE_LEARN_FIRST && id <= ID_REMOTE_LEARN_LAST) {
    const std::vector<RemoteVerb> verbs = LearnableVerbs();
    const std::size_t index = id - ID_REMOTE_LEARN_FIRST;
    if (index < verbs.size()) {
      // Choosing the command that waits again gives up learning.
      if (remote->learning == verbs[index]) {
        remote->learning.reset();
      } else {
        remote->learning = verbs[index];
      }
    }
  }
  RefreshRemoteMenu();
}

void CVeltaDlg::RefreshRemoteMenu() {
  CMenu* bar = GetMenu();
  if (bar == nullptr || !remote) return;
  const auto check = [bar](UINT id, bool on) { bar->CheckMenuItem(id, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED)); };
  const auto text = [bar](UINT id, const std::string& caption, bool enabled) {
    bar->ModifyMenu(id, MF_BYCOMMAND | MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED), id, caption.c_str());
  };
  check(ID_REMOTE_OSC, remote->osc != nullptr);
  check(ID_REMOTE_NETWORK, remote->osc ? remote->osc->AllAddresses() : OscNetwork != 0);
  if (remote->osc) {
    text(ID_REMOTE_OSC_INFO,
         std::string("OSC on ") + (remote->osc->AllAddresses() ? "all addresses" : "127.0.0.1") + ", port " +
             std::to_string(remote->osc->Port()),
         false);
  } else {
    text(ID_REMOTE_OSC_INFO, "OSC off (port " + std::to_string(OscPort) + ")", false);
  }
  check(ID_REMOTE_MIDI, remote->midi != nullptr);
  if (remote->midi) {
    text(ID_REMOTE_MIDI_INFO,
         "MIDI port \"Velta\" (" + std::to_string(remote->midi->Client()) + ":" + std::to_string(remote->midi->Port()) + ")",
         false);
  } else {
    text(ID_REMOTE_MIDI_INFO, "MIDI off", false);
  }
  const std::vector<RemoteVerb> verbs = LearnableVerbs();
  for (std::size_t i = 0; i < verbs.size(); ++i) {
    const UINT id = ID_REMOTE_LEARN_FIRST + static_cast<UINT>(i);
    std::string caption = InfoOf(verbs[i]).caption;
    if (remote->learning == verbs[i]) {
      caption += ": waiting for a MIDI message...";
    } else if (const std::optional<MidiTrigger> trigger = remote->midiMap.TriggerOf(verbs[i])) {
      caption += ": " + DescribeMidiTrigger(*trigger);
    } else {
      caption += ": none";
    }
    text(id, caption, true);
    check(id, remote->learning == verbs[i]);
  }
}

// The remote control's defaults, in one place: the settings, velta-remote
// and the README take them from here.
#pragma once

#include <cstdint>

// The UDP port Velta listens for OSC on unless the settings or the command
// line say otherwise. Chosen away from the ports show tools take by default
// (QLab 53000/53001, Go Button 53100/53535, Eos 8000/8001/3032/3037, TouchOSC
// and QLC+ 8000/9000/7700.., Resolume 7000, X32 10023, SuperCollider 57120)
// and below Linux's ephemeral range (32768..60999), so that no outgoing
// socket can be holding it.
inline constexpr std::uint16_t DefaultOscPort = 21928;

// How long velta-remote waits for the reply.
inline constexpr int DefaultReplyWaitMs = 1000;

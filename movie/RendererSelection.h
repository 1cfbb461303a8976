// The process-wide choice of video renderer for the windowless player. The
// operator changes it with hidden keys; it applies to the next movie opened
// and is never saved, so every start begins with free selection and with the
// double open armed.
#pragma once

// 0 "Free VMR" (EVR, then VMR-9, then VMR-7), 1 "VMR7Windowed" (no windowless
// renderer: the windowed player takes every movie), 2 "VMR7Windowless",
// 3 "VMR9", 4 "EVR".
extern int RendererMode;
// While set, the next windowless open opens the movie twice (and clears it).
extern bool DoubleOpen;

inline constexpr int RendererModeCount = 5;

// The name of a mode as the operator sees it ("Free VMR" ...); "" outside 0..4.
const char* RendererModeName(int mode);

// The selection as shown to the operator: "Free VMR*2 selection",
// "VMR7Windowless*1 forced", "EVR forced" (*2 while DoubleOpen is set, *1
// otherwise; the VMR-9 and EVR modes do not show it). The text lives in a
// buffer of this function, valid until the next call.
const char* DescribeRendererSelection();

// Messages: sending, posting and the loop that takes them out.
//
// Each UI thread has one queue. A message is taken in this order, as on
// Win32: posted messages and injected input first (in the order they came),
// then WM_QUIT, then WM_PAINT for a window marked for painting, then WM_TIMER
// for a due timer. So a timer tick never overtakes a posted message.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/core/PostMessage.h"
#include "platform/core/WinStructs.h"

constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;
constexpr UINT PM_NOYIELD = 0x0002;

// Calls the window's procedure (its object's WindowProc, else its class
// procedure) at once and returns its result. 0 for a handle that is not a
// window or a window of another thread.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// PostMessage (PostMessage.h): any thread; nullptr hwnd posts to the calling
// thread's queue (a message without a window).
// Posts with a text that travels along; lParam of the message taken points
// at it until the next message is taken (injected typing uses this).
BOOL PostMessageWithText(HWND hwnd, UINT message, WPARAM wParam, std::string text);
void PostQuitMessage(int exitCode);

// Waits until a message comes; FALSE when it is WM_QUIT. hwnd: only messages
// for that window and its children (nullptr: any). min/max: a message range
// (both 0: any).
BOOL GetMessage(MSG* msg, HWND hwnd, UINT min, UINT max);
BOOL PeekMessage(MSG* msg, HWND hwnd, UINT min, UINT max, UINT remove);
// Posts WM_CHAR for a WM_KEYDOWN of a key that types a character.
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
// Waits until there may be a message (input, a post, a due timer).
BOOL WaitMessage();

// Asks the C++ objects of the message's window and of its parents, up to its
// top-level window, whether they consume it (CWnd::PreTranslateMessage).
BOOL PreTranslateThroughParents(MSG* msg);
// Takes one message, waiting for it, and runs it through PreTranslateMessage,
// TranslateMessage and DispatchMessage. false when it is WM_QUIT.
bool PumpMessage();
// Runs every message that is ready now, through PreTranslateMessage as
// PumpMessage does; returns when none is left. false when WM_QUIT came (it
// is posted again for the outer loop).
bool PumpWaitingMessages();
// The same, stopping after maxMessages: Busy tells that messages were still
// coming (a handler that keeps posting or invalidating at one moment).
enum class PumpResult { Drained, Quit, Busy };
PumpResult PumpWaitingMessagesUpTo(std::size_t maxMessages);
// Milliseconds until the next timer of this thread is ready; INFINITE for none.
DWORD MillisecondsToNextTimer();

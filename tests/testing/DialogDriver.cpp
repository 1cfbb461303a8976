/*
 * Injects operator input into the real dialog and reads its controls back, with settings, log
 * folder, players and message boxes replaced by test ones. The constructor prepares these
 * surroundings and Start builds the dialog from app, so a test changes app in between. Input
 * methods end in Settle, which runs the queued work before the result is handed back, while the
 * reading methods ask the controls or the backend without pumping. Start has to come before
 * methods such as ChooseMenu and MenuChecked, which use dlg without testing it.
 */
#include "tests/testing/DialogDriver.h"

#include <stdlib.h>

#include <fstream>

#include "platform/core/Input.h"
#include "platform/core/Menu.h"
#include "resources/ResourceIds.h"
#include "resources/VeltaResources.h"
#include "run/ModifierKeys.h"
#include "run/RunLog.h"

namespace {
constexpr const char* ConfigHome = "XDG_CONFIG_HOME";
constexpr const char* StateHome = "XDG_STATE_HOME";

// An empty optional means the variable was not set, so it is removed; one that was set to an empty
// string comes back as an empty string.
void Restore(const char* variable, const std::optional<std::string>& previous) {
  if (previous) {
    setenv(variable, previous->c_str(), 1);
  } else {
    unsetenv(variable);
  }
}
}  // namespace

DialogDriver::DialogDriver() : players(std::make_shared<PlayerScript>()) {
  // Copied into a string before setenv, because the pointer from getenv may not survive the
  // change.
  if (const char* previous = getenv(ConfigHome)) previousConfigHome_ = previous;
  setenv(ConfigHome, (files.Path() / "config").c_str(), 1);
  if (const char* previous = getenv(StateHome)) previousStateHome_ = previous;
  setenv(StateHome, (files.Path() / "state").c_str(), 1);
  RegisterVeltaResources();
  playersInstalled_ = std::make_unique<RecordingPlayersInstalled>(players);
  backend.SetMessageBoxResponder([](const MessageBoxRequest&) { return IDOK; });
  startTime_ = backend.Now();
  // This global outlives the driver, so a value left by an earlier test is cleared here and again
  // in Start.
  ModifierKeys = 0;
}

DialogDriver::~DialogDriver() {
  // The app must not keep a pointer to the dialog deleted next; another window put there by a test
  // is left alone.
  if (app.m_pMainWnd == dlg.get()) app.m_pMainWnd = nullptr;
  dlg.reset();  // its window goes while the backend and the players are still there
  playersInstalled_.reset();
  Restore(ConfigHome, previousConfigHome_);
  Restore(StateHome, previousStateHome_);
}

std::vector<std::string> DialogDriver::RunLogRecords() const {
  std::vector<std::string> lines;
  if (!dlg || !dlg->runLog || dlg->runLog->Path().empty()) return lines;
  // The records are read back from the file, so the wait has to come before the file is opened.
  dlg->runLog->WaitWrittenFor(5000);
  std::ifstream file(dlg->runLog->Path());
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

bool DialogDriver::Start() {
  ModifierKeys = 0;
  dlg = std::make_unique<CVeltaDlg>(app);
  // Set before Create, so that code running while the window is built already finds the main
  // window in app.
  app.m_pMainWnd = dlg.get();
  if (!dlg->Create(IDD_VELTA_DIALOG, nullptr)) return false;
  dlg->ShowWindow(SW_SHOW);
  RunPending();
  return true;
}

// Only the window goes: the dlg object stays until the next Start or the destructor, so a test can
// still read its members.
bool DialogDriver::Close() {
  if (!IsOpen()) return false;
  return Settle(InjectClose(dlg->m_hWnd));
}

bool DialogDriver::IsOpen() const {
  return dlg != nullptr && IsWindow(dlg->m_hWnd);
}

// The argument is evaluated before the call, so the input is injected first and the queue runs
// after it. The queue also runs when the input was refused.
bool DialogDriver::Settle(bool accepted) {
  RunPending();
  return accepted;
}

bool DialogDriver::ChooseMenu(UINT id) {
  return Settle(InjectMenuCommand(dlg->m_hWnd, id));
}

bool DialogDriver::KeyDown(UINT key) {
  return Settle(InjectKeyDown(key));
}

bool DialogDriver::KeyUp(UINT key) {
  return Settle(InjectKeyUp(key));
}

// The release is sent even when the press was refused, so the key is not left down. Both results
// are stored first because && between the calls would skip the second.
bool DialogDriver::PressKey(UINT key) {
  const bool down = KeyDown(key);
  const bool up = KeyUp(key);
  return down && up;
}

// As in PressKey, each result is stored so that a refused step cannot skip the releases. The
// modifiers stay down around the whole press and go up in reverse order.
bool DialogDriver::PressCtrlShift(UINT key) {
  const bool ctrl = KeyDown(VK_CONTROL);
  const bool shift = KeyDown(VK_SHIFT);
  const bool pressed = PressKey(key);
  const bool shiftUp = KeyUp(VK_SHIFT);
  const bool ctrlUp = KeyUp(VK_CONTROL);
  return ctrl && shift && pressed && shiftUp && ctrlUp;
}

bool DialogDriver::Click(int id) {
  return Settle(InjectButtonClick(Item(id)));
}

bool DialogDriver::MoveSlider(int id, int position) {
  return Settle(InjectTrackbarMove(Item(id), position));
}

bool DialogDriver::ClickSpin(int delta) {
  return Settle(InjectUpDownClick(Item(IDC_CUE_SPIN), delta));
}

bool DialogDriver::SelectFontSize(int index) {
  return Settle(InjectComboSelect(Item(IDC_FONT_SIZE), index));
}

bool DialogDriver::Focus(int id) {
  return Settle(InjectFocus(Item(id)));
}

bool DialogDriver::Type(int id, const std::string& text) {
  return Settle(InjectEditTyping(Item(id), text));
}

// The responder serves this one command and is taken away afterwards, so the path does not answer
// a later dialog. The result says whether the menu command was accepted, not whether a file was
// chosen: a cancelled dialog can still give true.
bool DialogDriver::OpenCueFile(const std::optional<std::string>& path) {
  backend.SetFileDialogResponder([path](const FileDialogRequest&, std::string* chosen) {
    if (!path) return false;
    *chosen = *path;
    return true;
  });
  const bool chosen = ChooseMenu(ID_CUE_OPEN);
  backend.SetFileDialogResponder(nullptr);
  return chosen;
}

bool DialogDriver::OpenMovieFile(const std::string& path) {
  backend.SetFileDialogResponder([path](const FileDialogRequest&, std::string* chosen) {
    *chosen = path;
    return true;
  });
  const bool chosen = ChooseMenu(ID_MOVIE_OPEN);
  backend.SetFileDialogResponder(nullptr);
  return chosen;
}

void DialogDriver::Advance(DWORD ms) {
  backend.Advance(ms);
}

void DialogDriver::RunPending() {
  backend.RunPending();
}

HWND DialogDriver::Item(int id) const {
  return dlg != nullptr ? GetDlgItem(dlg->m_hWnd, id) : nullptr;
}

std::string DialogDriver::Text(int id) const {
  const HWND item = Item(id);
  // A missing control gives a readable marker, so a failed comparison names the id instead of
  // showing an empty text.
  if (item == nullptr) return "<no control " + std::to_string(id) + ">";
  // One character more than the length, for the terminator GetWindowText writes: "Two" needs 4, 3
  // are copied, and the resize cuts the string back to 3.
  std::string text(static_cast<std::size_t>(GetWindowTextLength(item)) + 1, '\0');
  const int length = GetWindowText(item, text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<std::size_t>(length > 0 ? length : 0));
  return text;
}

bool DialogDriver::Visible(int id) const {
  return IsWindowVisible(Item(id)) != FALSE;
}

bool DialogDriver::Enabled(int id) const {
  return IsWindowEnabled(Item(id)) != FALSE;
}

int DialogDriver::SliderPos(int id) const {
  return static_cast<int>(SendMessage(Item(id), TBM_GETPOS, 0, 0));
}

int DialogDriver::SpinPos() const {
  return static_cast<int>(SendMessage(Item(IDC_CUE_SPIN), UDM_GETPOS32, 0, 0));
}

bool DialogDriver::MenuChecked(UINT id) const {
  const UINT state = GetMenuState(GetMenu(dlg->m_hWnd), id, MF_BYCOMMAND);
  // 0xFFFFFFFF is the answer for an item that does not exist. It has the MF_CHECKED bit set too,
  // so it must be ruled out first.
  return state != 0xFFFFFFFFu && (state & MF_CHECKED) != 0;
}

bool DialogDriver::MenuEnabled(UINT id) const {
  return IsMenuCommandEnabled(GetMenu(dlg->m_hWnd), id);
}

// Both top and sub are positions counted from 0, not command ids. Items that cannot be read are
// left out, so an index in the result may be lower than the item's position.
std::vector<std::string> DialogDriver::MenuItemTexts(int top, int sub) const {
  std::vector<std::string> texts;
  const HMENU submenu = GetSubMenu(GetSubMenu(GetMenu(dlg->m_hWnd), top), sub);
  const int count = GetMenuItemCount(submenu);
  for (int position = 0; position < count; ++position) {
    MenuItemInfo info;
    if (ReadMenuItem(submenu, position, &info)) texts.push_back(info.caption);
  }
  return texts;
}

std::vector<std::string> DialogDriver::MessageBoxTexts() const {
  std::vector<std::string> texts;
  const auto& boxes = backend.MessageBoxes();
  // The backend keeps its whole list; boxesSeen_ marks where the unread part begins. With 3 boxes
  // and boxesSeen_ at 2, only the third is returned.
  for (std::size_t i = boxesSeen_; i < boxes.size(); ++i) texts.push_back(boxes[i].text);
  return texts;
}

std::string DialogDriver::LastMessageBox() const {
  const auto& boxes = backend.MessageBoxes();
  return boxes.size() > boxesSeen_ ? boxes.back().text : std::string();
}

void DialogDriver::ClearMessageBoxes() {
  boxesSeen_ = backend.MessageBoxes().size();
}

std::uint64_t DialogDriver::Elapsed() const {
  return backend.Now() - startTime_;
}

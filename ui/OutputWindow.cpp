#include "ui/OutputWindow.h"

#include "platform/core/Prompter.h"
#include "ui/OutputScreen.h"

namespace {
// The windowed form on a single screen: a 16:9 window the operator can move
// to a projector later or size as needed.
constexpr LONG WindowedWidth = 800;
constexpr LONG WindowedHeight = 450;

RECT WindowedRect(const RECT& screen) {
  const LONG left = screen.left + (screen.Width() - WindowedWidth) / 2;
  const LONG top = screen.top + (screen.Height() - WindowedHeight) / 2;
  return RECT{left, top, left + WindowedWidth, top + WindowedHeight};
}
}  // namespace

COutputWindow::~COutputWindow() { Close(); }

std::string COutputWindow::Open(const OutputChoices& choices, const RECT& mainWindow) {
  if (IsOpen()) return {};
  const std::vector<ScreenInfo> screens = EnumScreens();
  const int chosen = ChooseOutputScreen(screens, choices.screen, mainWindow);
  if (chosen < 0) return {};
  const ScreenInfo& screen = screens[static_cast<std::size_t>(chosen)];
  // With a second screen the output covers it, frameless and above all else;
  // alone, it is an ordinary window beside the operator's.
  const bool fullScreen = screens.size() > 1;
  const DWORD style = fullScreen ? WS_POPUP : WS_OVERLAPPEDWINDOW;
  const DWORD exStyle = WS_EX_NOACTIVATE | (fullScreen ? WS_EX_TOPMOST : 0);
  const RECT rect = fullScreen ? screen.rect : WindowedRect(screen.rect);
  if (!CreateEx(exStyle, PrompterClass, "Velta output", style, rect, nullptr, 0)) return {};
  ApplyLook(choices);
  ShowWindow(SW_SHOWNA);
  return screen.name;
}

void COutputWindow::Close() {
  if (IsOpen()) DestroyWindow();
}

void COutputWindow::ApplyLook(const OutputChoices& choices) {
  if (!IsOpen()) return;
  PrompterLook look;
  const OutputScheme& scheme = OutputSchemes[static_cast<std::size_t>(choices.scheme) % OutputSchemeCount];
  look.text = scheme.text;
  look.background = scheme.background;
  look.face = OutputFonts[static_cast<std::size_t>(choices.font) % OutputFontCount];
  look.mirror = choices.mirror;
  look.flip = choices.flip;
  look.margin = choices.margin;
  look.fitEach = choices.fitEach;
  look.nextShown = choices.next;
  look.clockShown = choices.clock;
  SetPrompterLook(m_hWnd, look);
}

void COutputWindow::ShowText(const std::string& text, bool greyed, const std::string& next) {
  if (IsOpen()) SetPrompterText(m_hWnd, text, greyed, next);
}

void COutputWindow::ShowClock(const std::string& clock) {
  if (IsOpen()) SetPrompterClock(m_hWnd, clock);
}

void COutputWindow::SetScript(std::vector<std::string> texts) {
  if (IsOpen()) SetPrompterScript(m_hWnd, std::move(texts));
}

void COutputWindow::OnClose() {
  // The owner decides: it closes the window and remembers the choice.
  if (closedByUser_) closedByUser_();
}

const DispatchTable* COutputWindow::GetDispatchTable() const {
  static const DispatchTable table(CWnd::GetDispatchTable(), {
      WmClose(&COutputWindow::OnClose),
  });
  return &table;
}

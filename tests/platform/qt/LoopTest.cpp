// The core's loop on Qt: a wait ends for a post from another thread and for
// a due timer; message boxes, file dialogs and the program's own modal
// dialogs are modal Qt windows during which the core keeps running.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <QWindow>
#include <chrono>
#include <thread>

#include "platform/core/Afx.h"
#include "platform/core/BusyWait.h"
#include "testing/ControlsDialog.h"
#include "testing/QtBackendTest.h"

namespace {

constexpr UINT kAboutDialogId = 960;

// A modal call blocks the test body until its window is answered, so these tests set up the answer
// beforehand and check the results afterwards.
class LoopTest : public QtBackendTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dialog.CreateShown());
    Settle();
  }

  // Runs `check` every few milliseconds inside whatever Qt loop runs.
  void WhileModal(std::function<void(QTimer&)> check) {
    // The timer fires inside the modal call's own event loop, which is how a window gets answered
    // while the test body is blocked. WhileModal must therefore be called before the blocking
    // call.
    poll.setInterval(5);
    // The check is copied, because WhileModal returns before the first tick. Whatever the check
    // captures by reference must live until it stops the timer.
    QObject::connect(&poll, &QTimer::timeout, &poll, [this, check] { check(poll); });
    poll.start();
  }

  ControlsResources resources;
  ControlsDialog dialog;
  // Declared last and so destroyed first: no tick can come once the dialog is being taken down.
  QTimer poll;
};

TEST_F(LoopTest, APostFromAnotherThreadEndsAWait) {
  std::thread poster;
  // The thread is started by Qt's event loop and not by this line, so the message cannot be queued
  // before the loop below begins.
  QTimer::singleShot(0, [&] { poster = std::thread([&] { PostMessage(dialog.m_hWnd, WM_APP + 5, 0, 0); }); });
  MSG msg;
  // Without the wake this waits for ever (and the test's time limit fails it).
  while (!PeekMessage(&msg, nullptr, WM_APP + 5, WM_APP + 5, PM_REMOVE)) Backend().WaitForWork(INFINITE);
  // The awaited message comes only from that thread, so it has been started by now, and a joinable
  // thread must be joined before its destructor runs.
  poster.join();
  EXPECT_EQ(msg.hwnd, dialog.m_hWnd);
}

TEST_F(LoopTest, ADueTimerEndsAWait) {
  ::SetTimer(dialog.m_hWnd, 7, 10, nullptr);
  MSG msg;
  // The filter lets only timer messages end the call, and wParam then carries the timer's id.
  ASSERT_TRUE(GetMessage(&msg, dialog.m_hWnd, WM_TIMER, WM_TIMER));
  EXPECT_EQ(msg.wParam, 7u);
}

// A call that keeps the window busy (a movie being opened): its waits draw
// the model's changes and run due timers, and posted work waits for the end.
TEST_F(LoopTest, ABusyWaitDrawsTheWindowRunsTimersAndLeavesPostsForLater) {
  BusyScope busy;
  SetDlgItemText(dialog.m_hWnd, kStatus, "Opening\u2026\rclip.mp4");
  ::SetTimer(dialog.m_hWnd, 7, 1, nullptr);
  PostMessage(dialog.m_hWnd, WM_APP + 6, 0, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(30));  // timers wait at least 10 ms
  // Sleeping runs no message loop, so the timer is overdue but has not ticked since. A higher
  // count after the call below can only come from that call.
  const int ticksBefore = dialog.timerTicks;

  KeepPaintingWhileBusy();

  EXPECT_EQ(WidgetAs<QLabel>(dialog.Item(kStatus))->text(), QStringLiteral("Opening\u2026\nclip.mp4"));
  EXPECT_GT(dialog.timerTicks, ticksBefore);
  MSG msg;
  // Looks without removing: the message must still be in the queue, which shows that the busy wait
  // did not dispatch it.
  EXPECT_TRUE(PeekMessage(&msg, nullptr, WM_APP + 6, WM_APP + 6, PM_NOREMOVE)) << "the post waits";
  ::KillTimer(dialog.m_hWnd, 7);
}

TEST_F(LoopTest, TimersKeepFiringWhileAMessageBoxIsUp) {
  ::SetTimer(dialog.m_hWnd, 3, 10, nullptr);
  QString shownText;
  QString shownCaption;
  WhileModal([&](QTimer& self) {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // Leaves the box open until three timer ticks have been handled, and tries again 5 ms later.
    // If the box stopped the core's timers, it would never be answered and the test would hang.
    if (box == nullptr || dialog.timerTicks < 3) return;
    // The texts are copied out before the click, as the box is gone once MessageBox returns.
    shownText = box->text();
    shownCaption = box->windowTitle();
    self.stop();
    box->button(QMessageBox::Ok)->click();
  });
  const int answer = ::MessageBox(dialog.m_hWnd, "Cue timing errors: \rCue 2", "Velta", MB_OK);
  EXPECT_EQ(answer, IDOK);
  EXPECT_GE(dialog.timerTicks, 3);
  EXPECT_EQ(shownText, QStringLiteral("Cue timing errors: \nCue 2"));
  EXPECT_EQ(shownCaption, QStringLiteral("Velta"));
  // The owner must be usable again once the box has been answered.
  EXPECT_TRUE(IsWindowEnabled(dialog.m_hWnd));
}

TEST_F(LoopTest, TheAnswerOfAYesNoBoxIsTheButtonPressed) {
  WhileModal([&](QTimer& self) {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    // Stopping before the click keeps a later tick from answering a second time.
    self.stop();
    box->button(QMessageBox::No)->click();
  });
  EXPECT_EQ(::MessageBox(dialog.m_hWnd, "Sure?", "Velta", MB_YESNO | MB_ICONQUESTION), IDNO);
}

TEST_F(LoopTest, TheFileDialogReturnsThePathChosenWhilePostsAreHandled) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString show = folder.filePath(QStringLiteral("show.txt"));
  QFile file(show);
  // OFN_FILEMUSTEXIST accepts only a file that exists, so an empty one is created first.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  // Posted before the dialog opens and left in the queue. The check below waits for this command
  // before it accepts, so the chooser's loop has to handle posts for the test to finish.
  PostMessage(dialog.m_hWnd, WM_COMMAND, kOpenCommand, 0);
  QStringList filters;
  WhileModal([&](QTimer& self) {
    auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (chooser == nullptr || dialog.commands.empty()) return;
    filters = chooser->nameFilters();
    self.stop();
    chooser->selectFile(show);
    // accept is protected in QFileDialog, so it is called by name through the meta-object; the
    // direct connection runs it at once.
    QMetaObject::invokeMethod(chooser, "accept", Qt::DirectConnection);
  });
  CFileDialog open(TRUE, ".txt", nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, "Cue files (*.txt)|*.txt||", &dialog);
  ASSERT_EQ(open.DoModal(), IDOK);
  EXPECT_EQ(open.GetPathName(), QFile::encodeName(show).toStdString());
  // The filter string pairs a description with a pattern. Qt wants the pattern in brackets after
  // the description, which is why "(*.txt)" appears twice.
  EXPECT_EQ(filters, QStringList{QStringLiteral("Cue files (*.txt) (*.txt)")});
  EXPECT_EQ(dialog.commands, std::vector<UINT>{kOpenCommand});
}

TEST_F(LoopTest, CancellingTheFileDialogChoosesNothing) {
  WhileModal([&](QTimer& self) {
    auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (chooser == nullptr) return;
    self.stop();
    chooser->reject();
  });
  CFileDialog open(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST, "Cue files (*.txt)|*.txt||", &dialog);
  EXPECT_EQ(open.DoModal(), IDCANCEL);
  // The path must stay empty, so a caller that ignores the result gets no stale name.
  EXPECT_EQ(open.GetPathName(), "");
}

// The program's own modal dialog: a template with an OK button.
class AboutDialog : public CDialog {
 public:
  AboutDialog() : CDialog(kAboutDialogId) {}
};

// Positions and sizes are dialog units, as in Win32 templates, so the pixels depend on the font.
// The button spans 113 to 163 of the width of 170 and 41 to 55 of the height of 62.
DialogTemplate AboutTemplate() {
  DialogTemplate about;
  about.caption = "About";
  about.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  about.fontName = "MS Shell Dlg";
  about.pointSize = 8;
  about.cx = 170;
  about.cy = 62;
  DialogItemTemplate ok;
  ok.className = WC_BUTTON;
  ok.text = "OK";
  ok.id = IDOK;
  ok.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
  ok.x = 113;
  ok.y = 41;
  ok.cx = 50;
  ok.cy = 14;
  about.items = {ok};
  return about;
}

TEST_F(LoopTest, TheProgramsModalDialogIsAModalQtWindowAboveItsOwnerWhileTimersRun) {
  // The template must be registered before DoModal, which looks it up by the id given to the
  // constructor.
  TheResources().AddDialog(kAboutDialogId, AboutTemplate());
  ::SetTimer(dialog.m_hWnd, 3, 10, nullptr);
  AboutDialog about;
  about.m_pParentWnd = &dialog;
  bool modal = false;
  bool aboveOwner = false;
  bool onTop = false;
  WhileModal([&](QTimer& self) {
    // The first ticks can come before the dialog has a window, so the handle is tested before the
    // widget is looked up.
    QWidget* window = about.m_hWnd != nullptr ? Backend().WidgetOf(about.m_hWnd) : nullptr;
    if (window == nullptr || !window->isVisible() || dialog.timerTicks < 3) return;
    // These properties are noted while the window exists and checked after DoModal, when it is
    // gone.
    modal = window->windowModality() == Qt::ApplicationModal;
    aboveOwner = window->windowHandle()->transientParent() == Backend().WidgetOf(dialog.m_hWnd)->windowHandle();
    onTop = window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);  // as its always-on-top owner
    self.stop();
    QTest::mouseClick(Backend().WidgetOf(about.GetDlgItem(IDOK)->m_hWnd), Qt::LeftButton);
  });
  EXPECT_EQ(about.DoModal(), IDOK);
  EXPECT_TRUE(modal);
  EXPECT_TRUE(aboveOwner);
  EXPECT_TRUE(onTop);
  EXPECT_GE(dialog.timerTicks, 3);
}

}  // namespace

// Dialogs and modal loops: DoModal, EndDialog, nested message boxes with
// timers running, file dialogs, the stall guard, modeless dialogs.
#include <gtest/gtest.h>

#include "platform/core/Afx.h"
#include "platform/core/headless/HeadlessBackend.h"
#include "testing/SampleDialogs.h"

namespace {

// The resources come before the backend, so they exist before it is built and outlive it.
class ModalTest : public ::testing::Test {
 protected:
  SampleResources resources;
  HeadlessBackend backend;
};

TEST_F(ModalTest, DoModalRunsOnInitDialogAndReturnsTheEndDialogResult) {
  SampleDialog dialog;
  // DoModal blocks until the dialog ends, so whatever has to happen while it is open is queued
  // beforehand and run from inside its loop.
  backend.QueueStep([&] {
    EXPECT_EQ(dialog.initCalls, 1);
    EXPECT_TRUE(dialog.IsWindowVisible());
    dialog.EndDialog(42);
  });
  EXPECT_EQ(dialog.DoModal(), 42);
  EXPECT_EQ(dialog.m_hWnd, nullptr);
  // Zero steps left proves that the queued one ran, and with it the checks inside it.
  EXPECT_EQ(backend.PendingSteps(), 0u);
}

TEST_F(ModalTest, DoModalEndsWhenTheDialogWindowIsDestroyed) {
  SampleDialog dialog;
  backend.QueueStep([&] { dialog.DestroyWindow(); });
  // No EndDialog was called, so there is no result to hand back and DoModal reports -1.
  EXPECT_EQ(dialog.DoModal(), -1);
}

TEST_F(ModalTest, OkButtonAndEnterAndEscapeEndTheDialogWithTheirIds) {
  struct Case {
    // Takes the dialog as an argument because the table is built before the dialogs exist; the
    // loop below makes a fresh one for each case.
    std::function<void(SampleDialog&)> act;
    INT_PTR result;
  };
  const std::vector<Case> cases = {
      {[](SampleDialog& d) { InjectButtonClick(d.GetDlgItem(IDOK)->m_hWnd); }, IDOK},
      {[](SampleDialog& d) { InjectButtonClick(d.GetDlgItem(IDCANCEL)->m_hWnd); }, IDCANCEL},
      {[](SampleDialog&) { InjectKeyPress(VK_RETURN); }, IDOK},
      {[](SampleDialog&) { InjectKeyPress(VK_ESCAPE); }, IDCANCEL},
      {[](SampleDialog& d) { InjectClose(d.m_hWnd); }, IDCANCEL},
  };
  for (const Case& c : cases) {
    SampleDialog dialog;
    backend.QueueStep([&] { c.act(dialog); });
    EXPECT_EQ(dialog.DoModal(), c.result);
  }
}

TEST_F(ModalTest, OverriddenOkAndCancelKeepTheDialogUntilItIsClosed) {
  CloseOnlyDialog dialog;
  backend.QueueStep([] { InjectKeyPress(VK_RETURN); });
  backend.QueueStep([] { InjectKeyPress(VK_ESCAPE); });
  // Still being a window at the third step shows that Enter and Escape reached the overrides
  // without ending the dialog. The close then destroys it, which gives -1 and not a button id.
  backend.QueueStep([&] {
    EXPECT_TRUE(IsWindow(dialog.m_hWnd));
    InjectClose(dialog.m_hWnd);
  });
  EXPECT_EQ(dialog.DoModal(), -1);
  EXPECT_EQ(dialog.okCalls, 1);
  EXPECT_EQ(dialog.cancelCalls, 2);  // Escape, and the close's default IDCANCEL
  EXPECT_EQ(dialog.closeCalls, 1);
}

TEST_F(ModalTest, IdleModalLoopLetsTheClockRunToTheNextTimer) {
  SampleDialog dialog;
  dialog.timerPeriod = 100;
  // No step is queued, so the loop has to move the clock itself. Ticks fall at 100, 200 and 300 ms
  // after the start, and the third ends the dialog.
  dialog.onTick = [](SampleDialog& d) {
    if (d.ticks.size() == 3) d.EndDialog(IDOK);
  };
  const DWORD start = GetTickCount();
  EXPECT_EQ(dialog.DoModal(), IDOK);
  ASSERT_EQ(dialog.ticks.size(), 3u);
  EXPECT_EQ(dialog.ticks[2] - start, 300u);
}

TEST_F(ModalTest, TimersKeepFiringWhileANestedMessageBoxIsUp) {
  SampleDialog dialog;
  dialog.timerPeriod = 100;
  std::size_t ticksDuringBox = 0;
  bool ownerEnabledDuringBox = true;
  BOOL clickAccepted = TRUE;
  // The responder runs in place of the user while MessageBox is still on the stack, so what it
  // reads is the state of the owner during the box.
  backend.SetMessageBoxResponder([&](const MessageBoxRequest& box) {
    EXPECT_EQ(box.text, "Could not locate movie start point");
    EXPECT_EQ(box.owner, dialog.m_hWnd);
    const std::size_t before = dialog.ticks.size();
    ownerEnabledDuringBox = dialog.IsWindowEnabled() != FALSE;
    // The owner is disabled while the box is up, so the click is refused and returns FALSE. Were
    // it accepted, IDOK could end the dialog under the box.
    clickAccepted = InjectButtonClick(dialog.GetDlgItem(IDOK)->m_hWnd);
    // The box opens in the tick at 100 ms. Advancing 550 ms reaches 650 and passes the ticks at
    // 200, 300, 400, 500 and 600, which makes the five counted below.
    backend.Advance(550);
    ticksDuringBox = dialog.ticks.size() - before;
    return IDOK;
  });
  int boxResult = 0;
  dialog.onTick = [&](SampleDialog& d) {
    // The tick handler is entered again while the box is up. Comparing with exactly 1 keeps those
    // nested ticks from opening further boxes, and the tenth tick ends the dialog after the box
    // has gone.
    if (d.ticks.size() == 1) boxResult = d.MessageBox("Could not locate movie start point", "Velta", MB_OK);
    if (d.ticks.size() == 10) d.EndDialog(IDCANCEL);
  };
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(boxResult, IDOK);
  EXPECT_EQ(ticksDuringBox, 5u);
  EXPECT_FALSE(ownerEnabledDuringBox);
  EXPECT_FALSE(clickAccepted);
  EXPECT_EQ(backend.MessageBoxes().size(), 1u);
}

TEST_F(ModalTest, OwnerIsEnabledAgainAfterTheBox) {
  SampleDialog dialog;
  ASSERT_TRUE(dialog.Create(kSampleDialogId));
  dialog.ShowWindow(SW_SHOW);
  backend.SetMessageBoxResponder([](const MessageBoxRequest&) { return IDOK; });
  EXPECT_EQ(MessageBox(dialog.m_hWnd, "text", nullptr, MB_OK), IDOK);
  EXPECT_TRUE(dialog.IsWindowEnabled());
  // The call passed a null caption, for which "Error" is the default, as in Win32.
  EXPECT_EQ(backend.MessageBoxes()[0].caption, "Error");
}

TEST_F(ModalTest, AfxMessageBoxIsOwnedByTheMainWindowAndCaptionedWithTheAppName) {
  CWinApp app("Velta");
  SampleDialog dialog;
  ASSERT_TRUE(dialog.Create(kSampleDialogId));
  app.m_pMainWnd = &dialog;
  backend.SetMessageBoxResponder([](const MessageBoxRequest&) { return IDOK; });
  EXPECT_EQ(AfxMessageBox("Failed to open movie:clip", MB_OK), IDOK);
  ASSERT_EQ(backend.MessageBoxes().size(), 1u);
  EXPECT_EQ(backend.MessageBoxes()[0].caption, "Velta");
  EXPECT_EQ(backend.MessageBoxes()[0].owner, dialog.m_hWnd);
  // The dialog is declared after the app and so is destroyed first; clearing the pointer keeps the
  // app from holding the address of a dead window.
  app.m_pMainWnd = nullptr;
}

TEST_F(ModalTest, ModalLoopWithNothingLeftToDoStallsInsteadOfHanging) {
  SampleDialog dialog;
  std::string why;
  // Replacing the handler lets the test keep the reason. The loop has no timer, message or step to
  // wait for, so it gives up and DoModal returns -1.
  backend.SetStallHandler([&](const std::string& reason) { why = reason; });
  EXPECT_EQ(dialog.DoModal(), -1);
  EXPECT_NE(why.find("no test step"), std::string::npos);
}

TEST_F(ModalTest, EndlessTimerWithoutStepsStallsAfterTheIdleLimit) {
  SampleDialog dialog;
  dialog.timerPeriod = 1000;
  // With one tick a second and a limit of 60,000 ms, 60 ticks fit: the one due exactly at the
  // limit still fires before the stall.
  backend.SetIdleTimeLimit(60 * 1000);
  std::string why;
  backend.SetStallHandler([&](const std::string& reason) { why = reason; });
  EXPECT_EQ(dialog.DoModal(), -1);
  EXPECT_FALSE(why.empty());
  EXPECT_EQ(dialog.ticks.size(), 60u);
}

TEST_F(ModalTest, NestedDialogDisablesItsOwnerAndGivesTheFocusBack) {
  CWinApp app;
  SampleDialog main;
  ASSERT_TRUE(main.Create(kSampleDialogId));
  main.ShowWindow(SW_SHOW);
  app.m_pMainWnd = &main;
  // The handle of the focused control is saved so that the same control can be recognised after
  // the nested dialog has closed.
  const HWND edit = main.GetDlgItem(1005)->m_hWnd;
  ASSERT_EQ(GetFocus(), edit);
  SampleDialog about;
  // Runs while the second dialog is open: the main window must be disabled and must have lost the
  // focus. Both are undone by the time DoModal returns.
  backend.QueueStep([&] {
    EXPECT_FALSE(main.IsWindowEnabled());
    EXPECT_NE(GetFocus(), edit);
    about.EndDialog(IDOK);
  });
  EXPECT_EQ(about.DoModal(), IDOK);
  EXPECT_TRUE(main.IsWindowEnabled());
  EXPECT_EQ(GetFocus(), edit);
  app.m_pMainWnd = nullptr;
}

TEST_F(ModalTest, ModelessCreateRunsOnInitDialogWithoutALoopAndStaysHidden) {
  SampleDialog dialog;
  ASSERT_TRUE(dialog.Create(kSampleDialogId));
  // No loop has run at this point, so OnInitDialog must have been called from within Create.
  EXPECT_EQ(dialog.initCalls, 1);
  EXPECT_FALSE(dialog.IsWindowVisible());
  EXPECT_EQ(GetFocus(), dialog.GetDlgItem(1005)->m_hWnd);
}

TEST_F(ModalTest, MissingTemplateFailsDoModalAndCreate) {
  // No template has this id, so there is no window to build: DoModal answers -1 and Create answers
  // FALSE.
  CDialog dialog(12345);
  EXPECT_EQ(dialog.DoModal(), -1);
  EXPECT_FALSE(dialog.Create(12345));
}

TEST_F(ModalTest, TabAndShiftTabMoveBetweenVisibleEnabledTabStops) {
  SampleDialog dialog;
  ASSERT_TRUE(dialog.Create(kSampleDialogId));
  dialog.ShowWindow(SW_SHOW);
  // Takes Cancel out of the tab order, which leaves 1005, IDOK and 1009 as the stops visited
  // below.
  dialog.GetDlgItem(IDCANCEL)->EnableWindow(FALSE);
  auto focusId = [] { return GetDlgCtrlID(GetFocus()); };
  ASSERT_EQ(focusId(), 1005);
  InjectKeyPress(VK_TAB);
  backend.RunPending();
  EXPECT_EQ(focusId(), IDOK);
  InjectKeyPress(VK_TAB);  // Cancel is disabled: skipped
  backend.RunPending();
  EXPECT_EQ(focusId(), 1009);
  InjectKeyPress(VK_TAB);  // wraps round
  backend.RunPending();
  EXPECT_EQ(focusId(), 1005);
  // Shift is released before the loop runs, yet the Tab must still count as Shift+Tab. From 1005,
  // the first stop, going back wraps to 1009, the last.
  InjectKeyDown(VK_SHIFT);
  InjectKeyPress(VK_TAB);
  InjectKeyUp(VK_SHIFT);
  backend.RunPending();
  EXPECT_EQ(focusId(), 1009);
}

TEST_F(ModalTest, FileDialogHandsItsSettingsToTheBackendAndReturnsThePath) {
  CFileDialog dialog(TRUE, "avi", "/shows/last.mp4", OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                     "Movie files (*.avi,*.wmv,*.mpg,*.mp4)|*.avi;*.wmv;*.mpg;*.mp4||");
  backend.SetFileDialogResponder([](const FileDialogRequest& request, std::string* path) {
    EXPECT_TRUE(request.open);
    EXPECT_EQ(request.defaultExtension, "avi");
    EXPECT_EQ(request.initialFile, "/shows/last.mp4");
    EXPECT_EQ(request.flags, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY);
    const std::vector<FileFilter> filters = ParseFileFilter(request.filter);
    // EXPECT is used because ASSERT returns without a value, which does not compile in a lambda
    // that returns bool. The four patterns share one description and so make one filter.
    EXPECT_EQ(filters.size(), 1u);
    *path = "/shows/clip.mp4";
    return true;
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.GetPathName(), "/shows/clip.mp4");
  EXPECT_EQ(dialog.GetFileName(), "clip.mp4");
  EXPECT_EQ(dialog.GetFileTitle(), "clip");
  // The extension comes from the chosen path, not from the default "avi" given to the constructor,
  // and has no dot.
  EXPECT_EQ(dialog.GetFileExt(), "mp4");
}

TEST_F(ModalTest, CancelledFileDialogGivesNoPath) {
  CFileDialog dialog(TRUE);
  // Returning false stands for a cancelled dialog: DoModal gives IDCANCEL and the path stays
  // empty.
  backend.SetFileDialogResponder([](const FileDialogRequest&, std::string*) { return false; });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(dialog.GetPathName(), "");
}

// A window that marks itself for painting again at every paint.
class RepaintForever : public CWnd {
 public:
  // Invalidates after the base class has painted, so the window is marked again when the handler
  // returns and another paint is due at once.
  void OnPaint() {
    CWnd::OnPaint();
    Invalidate(FALSE);
  }

 protected:
  // The table is built on the first call and shared by later ones. It is given the CWnd table as
  // its base and adds just the paint handler.
  const DispatchTable* GetDispatchTable() const override {
    static const DispatchTable table(CWnd::GetDispatchTable(), {WmPaint(&RepaintForever::OnPaint)});
    return &table;
  }
};

TEST_F(ModalTest, EndlessMessagesAtOneMomentStallInsteadOfHanging) {
  RepaintForever window;
  // WS_VISIBLE matters here, since a hidden window gets no paint and the endless run would not
  // start.
  ASSERT_TRUE(window.CreateEx(0, "Window", "", WS_POPUP | WS_VISIBLE, RECT{0, 0, 10, 10}, nullptr, 0));
  std::string why;
  // Paints keep arriving without the clock moving, so a limit on time could not stop them. This
  // one counts messages handled at the same moment.
  backend.SetMessagesPerMomentLimit(1000);
  backend.SetStallHandler([&](const std::string& reason) { why = reason; });
  backend.RunPending();
  EXPECT_NE(why.find("messages keep coming"), std::string::npos);
}

TEST(FileFilterTest, FrameworkFilterSplitsIntoDescriptionsAndPatterns) {
  const std::vector<FileFilter> filters = ParseFileFilter("Text (*.txt)|*.txt;*.cue|All files|*.*||");
  // Text between bars alternates between description and patterns, and a semicolon separates
  // patterns. The closing double bar ends the list and must not yield a third, empty filter.
  ASSERT_EQ(filters.size(), 2u);
  EXPECT_EQ(filters[0].description, "Text (*.txt)");
  EXPECT_EQ(filters[0].patterns, (std::vector<std::string>{"*.txt", "*.cue"}));
  EXPECT_EQ(filters[1].patterns, (std::vector<std::string>{"*.*"}));
}

}  // namespace

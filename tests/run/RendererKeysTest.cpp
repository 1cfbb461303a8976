// The hidden keys Ctrl+Shift+F1..F8: the renderer information box and the
// renderer choice for the next movie.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "movie/PlayerFactory.h"
#include "movie/RendererSelection.h"
#include "tests/testing/DialogDriver.h"

namespace {

// 129 characters.
const std::string Help =
    "\r\rF2 to set free selection\rF3 to set VMR7Windowed\rF4 to set VMR7Windowless\rF5 to set VMR9\rF6 to set EVR"
    "\rF7 to set *1\rF8 to set *2";

// The driver member is built before the constructor body runs and destroyed after the destructor
// body, so both resets happen while ui exists, the first before a test calls Start().
class RendererKeysTest : public ::testing::Test {
 protected:
  // The choice is process-wide: every test starts from and leaves the
  // start-up choice.
  RendererKeysTest() { ResetChoice(); }
  // Runs even when a failed ASSERT_ has left the test early, so a forced renderer cannot reach the
  // next test.
  ~RendererKeysTest() override { ResetChoice(); }
  static void ResetChoice() {
    // Mode 0 with DoubleOpen true is the pair that the boxes word as "Free VMR*2 selection".
    RendererMode = 0;
    DoubleOpen = true;
  }

  DialogDriver ui;
};

TEST_F(RendererKeysTest, CtrlShiftF1ShowsThePlayersRendererAndTheChoice) {
  ASSERT_TRUE(ui.Start());
  ASSERT_TRUE(ui.PressCtrlShift(VK_F1));
  EXPECT_EQ(ui.MessageBoxTexts(), std::vector<std::string>{"Video Renderer:EVR\r(Free VMR*2 selection)" + Help});
}

TEST_F(RendererKeysTest, CtrlShiftF1WithoutAPlayerSaysSo) {
  // Set before Start() so that the dialog comes up without a player, which the ASSERT_EQ below
  // confirms.
  SetWindowlessPlayerMaker(nullptr);  // the driver's makers come back when it ends
  ASSERT_TRUE(ui.Start());
  ASSERT_EQ(ui.dlg->player, nullptr);
  ASSERT_TRUE(ui.PressCtrlShift(VK_F1));
  EXPECT_EQ(ui.LastMessageBox(), "No Video Renderer loaded\r(Free VMR*2 selection)" + Help);
}

struct ChoiceCase {
  std::vector<UINT> keys;  // each pressed with Ctrl+Shift, in order
  std::string lastBox;
  int mode;
  bool doubleOpen;
};

class RendererChoiceTest : public RendererKeysTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(RendererChoiceTest, CtrlShiftF2ToF8SetTheChoiceAndShowIt) {
  ASSERT_TRUE(ui.Start());
  for (UINT key : GetParam().keys) ASSERT_TRUE(ui.PressCtrlShift(key));
  EXPECT_EQ(ui.MessageBoxTexts().size(), GetParam().keys.size());
  EXPECT_EQ(ui.LastMessageBox(), GetParam().lastBox);
  EXPECT_EQ(RendererMode, GetParam().mode);
  EXPECT_EQ(DoubleOpen, GetParam().doubleOpen);
}

// F7 ahead of F4 or F6 shows that forcing a renderer leaves DoubleOpen alone: it stays false while
// the mode becomes 2 or 4. F6, F7, F2 takes the mode from 4 back to 0 and still keeps *1. The VMR9
// and EVR texts carry no *1 or *2, so there only the doubleOpen column checks the flag.
INSTANTIATE_TEST_SUITE_P(
    Keys, RendererChoiceTest,
    ::testing::Values(ChoiceCase{{VK_F2}, "Free VMR*2 selection", 0, true},
                      ChoiceCase{{VK_F3}, "VMR7Windowed*2 forced", 1, true},
                      ChoiceCase{{VK_F7, VK_F4}, "VMR7Windowless*1 forced", 2, false},
                      ChoiceCase{{VK_F5}, "VMR9 forced", 3, true},
                      ChoiceCase{{VK_F7, VK_F6}, "EVR forced", 4, false},
                      ChoiceCase{{VK_F6, VK_F7, VK_F2}, "Free VMR*1 selection", 0, false},
                      ChoiceCase{{VK_F7, VK_F8}, "Free VMR*2 selection", 0, true}));

// F1 would show a box without touching the mode, so the empty box list is what catches it; a
// wrongly accepted F6 or F3 would also leave mode 4 or 1.
TEST_F(RendererKeysTest, FunctionKeysDoNothingWithoutBothCtrlAndShift) {
  ASSERT_TRUE(ui.Start());
  ASSERT_TRUE(ui.PressKey(VK_F1));
  ASSERT_TRUE(ui.PressKey(VK_F6));
  ASSERT_TRUE(ui.KeyDown(VK_CONTROL));
  ASSERT_TRUE(ui.PressKey(VK_F6));
  ASSERT_TRUE(ui.KeyUp(VK_CONTROL));
  ASSERT_TRUE(ui.KeyDown(VK_SHIFT));
  ASSERT_TRUE(ui.PressKey(VK_F3));
  ASSERT_TRUE(ui.KeyUp(VK_SHIFT));
  EXPECT_TRUE(ui.MessageBoxTexts().empty());
  EXPECT_EQ(RendererMode, 0);
}

TEST_F(RendererKeysTest, TheModifiersAreClearedAfterEachAction) {
  ASSERT_TRUE(ui.Start());
  ASSERT_TRUE(ui.KeyDown(VK_CONTROL));
  ASSERT_TRUE(ui.KeyDown(VK_SHIFT));
  ASSERT_TRUE(ui.PressKey(VK_F5));
  // If this press still counted as Ctrl+Shift+F6, the mode would end as 4 with two boxes shown.
  ASSERT_TRUE(ui.PressKey(VK_F6));  // Ctrl and Shift still held, but the bits were cleared
  ASSERT_TRUE(ui.KeyUp(VK_SHIFT));
  ASSERT_TRUE(ui.KeyUp(VK_CONTROL));
  EXPECT_EQ(RendererMode, 3);
  EXPECT_EQ(ui.MessageBoxTexts().size(), 1u);
}
}  // namespace

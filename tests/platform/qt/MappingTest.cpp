// The backend's translations between the model and Qt, as tables: keys, key
// flags, text, menu captions, fonts, window geometry, up-down steps, static
// alignment, message box shapes, file dialog set-ups, typing runs.
#include <gtest/gtest.h>

#include "platform/core/Afx.h"
#include "platform/core/WindowRecord.h"
#include "platform/qt/FileDialogRunner.h"
#include "platform/qt/FontMapping.h"
#include "platform/qt/KeyMapping.h"
#include "platform/qt/KeyRouter.h"
#include "platform/qt/MenuCaption.h"
#include "platform/qt/MessageBoxRunner.h"
#include "platform/qt/ModelText.h"
#include "platform/qt/StaticView.h"
#include "platform/qt/TopLevelGeometry.h"
#include "platform/qt/TypingRun.h"
#include "platform/qt/UpDownView.h"

namespace {

// The expected values are Win32 virtual keys, which name a key, while Qt names the symbol it
// produced. So Shift with the 1 key arrives as Key_Exclam and must become '1' again, and Shift+Tab
// arrives as Key_Backtab and must become VK_TAB.
TEST(KeyMappingTest, QtKeysBecomeTheVirtualKeysTheProgramTests) {
  struct Case {
    int key;
    Qt::KeyboardModifiers modifiers;
    UINT virtualKey;
  };
  // The modifiers matter as well as the key: a 5 with KeypadModifier gives 0x65, while 0 and 9
  // without it give their own characters. Both Return and the keypad's Enter give VK_RETURN. A
  // dead key has no counterpart and gives 0.
  const Case cases[] = {
      {Qt::Key_Return, Qt::NoModifier, VK_RETURN},     {Qt::Key_Enter, Qt::KeypadModifier, VK_RETURN},
      {Qt::Key_Escape, Qt::NoModifier, VK_ESCAPE},     {Qt::Key_Left, Qt::NoModifier, VK_LEFT},
      {Qt::Key_Up, Qt::NoModifier, VK_UP},             {Qt::Key_Right, Qt::NoModifier, VK_RIGHT},
      {Qt::Key_Down, Qt::NoModifier, VK_DOWN},         {Qt::Key_Shift, Qt::ShiftModifier, VK_SHIFT},
      {Qt::Key_Control, Qt::ControlModifier, VK_CONTROL}, {Qt::Key_F1, Qt::NoModifier, VK_F1},
      {Qt::Key_F8, Qt::NoModifier, VK_F8},             {Qt::Key_F12, Qt::NoModifier, VK_F12},
      {Qt::Key_Tab, Qt::NoModifier, VK_TAB},           {Qt::Key_Backtab, Qt::ShiftModifier, VK_TAB},
      {Qt::Key_A, Qt::NoModifier, 'A'},                {Qt::Key_Z, Qt::ShiftModifier, 'Z'},
      {Qt::Key_0, Qt::NoModifier, '0'},                {Qt::Key_9, Qt::NoModifier, '9'},
      {Qt::Key_Colon, Qt::ShiftModifier, 0xBA},        {Qt::Key_Period, Qt::NoModifier, 0xBE},
      {Qt::Key_Exclam, Qt::ShiftModifier, '1'},        {Qt::Key_5, Qt::KeypadModifier, 0x65},
      {Qt::Key_Delete, Qt::NoModifier, VK_DELETE},     {Qt::Key_Space, Qt::NoModifier, VK_SPACE},
      {Qt::Key_Dead_Acute, Qt::NoModifier, 0},
  };
  // The failing row is named by its Qt key in hexadecimal, since most rows differ only in that
  // value.
  for (const Case& c : cases) EXPECT_EQ(VirtualKeyOf(c.key, c.modifiers), c.virtualKey) << std::hex << c.key;
}

// The arguments are release, repeat and Alt, in that order. The result is laid out like the lParam
// of a Win32 key message: a repeat count of 1 in the low word, bit 29 for Alt, bit 30 for a key
// that was already down, bit 31 for a release.
TEST(KeyMappingTest, KeyMessageFlagsTellReleaseRepeatAndAlt) {
  EXPECT_EQ(KeyMessageFlags(false, false, false), 1);
  EXPECT_EQ(KeyMessageFlags(false, true, false), 0x40000001);
  // A release sets bits 30 and 31 together, because a key must have been down to be let go. The
  // unsigned literal keeps the expected value positive where LPARAM has 64 bits; a sign-extended
  // result would not match.
  EXPECT_EQ(KeyMessageFlags(true, false, false), static_cast<LPARAM>(0xC0000001u));
  EXPECT_EQ(KeyMessageFlags(false, false, true), 0x20000001);
}

TEST(ModelTextTest, LineBreaksAreCarriageReturnsLineFeedsOrBoth) {
  // The pair \r\n has to be taken as one break before a lone \r is considered, or an empty line
  // would appear between b and c.
  EXPECT_EQ(WithLineBreaks(QStringLiteral("a\rb\r\nc\nd")), QStringLiteral("a\nb\nc\nd"));
  // A lone \r followed by a pair makes two breaks, not three and not one.
  EXPECT_EQ(WithLineBreaks(QStringLiteral("\r\r\n")), QStringLiteral("\n\n"));
}

TEST(ModelTextTest, TypedTextGoesBackAsUtf8) {
  // U+00E9 is one character in Qt but the two bytes C3 A9 in the model, so lengths on the two
  // sides differ.
  EXPECT_EQ(ToModelText(QStringLiteral("0:45 \u00E9")), "0:45 \xC3\xA9");
  EXPECT_EQ(FromModelText(ToModelText(QStringLiteral("\u00A3"))), QStringLiteral("\u00A3"));
}

TEST(ModelTextTest, ByteOffsetsBecomeCharacterIndexes) {
  // Byte 5 is the s: c, a and f take three bytes and the accented letter takes two, so four
  // characters come before it.
  EXPECT_EQ(CharacterIndexOfByte("caf\xC3\xA9s", 5), 4);
  // The literal is split because a hex escape takes every hex digit that follows; written in one
  // piece, the 5 would become part of the escape.
  EXPECT_EQ(CharacterIndexOfByte("\xA3" "5", 1), 1);  // single-byte text: a character per byte
  EXPECT_EQ(CharacterIndexOfByte("\x93\x80" "5\x94", 3), 3);
  // Offsets outside the text are clamped to its ends: 10 in a text of three characters gives 3,
  // and -1 gives 0.
  EXPECT_EQ(CharacterIndexOfByte("abc", 10), 3);
  EXPECT_EQ(CharacterIndexOfByte("abc", -1), 0);
}

TEST(MenuCaptionTest, ACaptionWithoutAMnemonicGetsItsFirstCharacter) {
  struct Case {
    const char* caption;
    QString shown;
  };
  // An ampersand that is already there stays where it is, as in Mi&nimize. A double ampersand
  // stands for a literal one and is no mnemonic, so "Rock && Roll" still gets its own in front.
  // The shortcut after the tab is kept, and an empty caption stays empty instead of becoming a
  // lone ampersand.
  const Case cases[] = {
      {"File", QStringLiteral("&File")},       {"Open Cue file", QStringLiteral("&Open Cue file")},
      {"&Close\tAlt+F4", QStringLiteral("&Close\tAlt+F4")}, {"Mi&nimize", QStringLiteral("Mi&nimize")},
      {"Rock && Roll", QStringLiteral("&Rock && Roll")}, {"#", QStringLiteral("&#")},
      {"\xA3", QStringLiteral("&\u00A3")},    {"", QString()},
  };
  for (const Case& c : cases) EXPECT_EQ(MenuCaption(c.caption), c.shown) << c.caption;
}

TEST(FontMappingTest, PointSizesArePixelsAt96DotsPerInch) {
  // Pixels are tenths of a point * 96 / 720, rounded to the nearest: 400 gives 53.3 and so 53, 200
  // gives 26.7 and so 27, 50 gives 6.7 and so 7. Cutting off the fraction would fail the 200, 80
  // and 50 rows.
  const std::pair<int, int> cases[] = {{400, 53}, {300, 40}, {200, 27}, {150, 20}, {100, 13}, {80, 11}, {50, 7}};
  for (const auto& [tenths, pixels] : cases) EXPECT_EQ(PixelSizeOfPointTenths(tenths), pixels) << tenths;
}

// The two MS Shell Dlg names are Windows aliases, not fonts, so they need a real family. Other
// names pass through even if the machine has no such font.
TEST(FontMappingTest, DialogFacesBecomeLiberationSansAndOthersKeepTheirName) {
  EXPECT_EQ(FontFamilyOf("MS Shell Dlg"), QStringLiteral("Liberation Sans"));
  EXPECT_EQ(FontFamilyOf("MS Shell Dlg 2"), QStringLiteral("Liberation Sans"));
  EXPECT_EQ(FontFamilyOf("Arial"), QStringLiteral("Arial"));
}

TEST(FontMappingTest, ARecordWithoutFaceOrSizeKeepsTheFallbacks) {
  QFont fallback(QStringLiteral("DejaVu Sans"));
  fallback.setPixelSize(12);
  // An empty face and a size of 0 mean "not given" and leave the fallback's values, but the weight
  // in the record still applies.
  const QFont bold = FontFromRecord(FontRecord{"", 0, FW_BOLD}, fallback);
  EXPECT_EQ(bold.family(), QStringLiteral("DejaVu Sans"));
  EXPECT_EQ(bold.pixelSize(), 12);
  EXPECT_EQ(bold.weight(), QFont::Bold);
}

TEST(TopLevelGeometryTest, TheClientAreaLandsWhereTheModelHasItWithTheMenuBarAbove) {
  const RECT window{100, 50, 807, 600};  // insets: frame 4 + edge 2, caption 23 + menu 20 on top
  const RECT insets{6, 49, 6, 6};
  // The model's menu row is 20 pixels high and Qt's bar 25. The client area is what must stay put,
  // so the content starts at 99 - 25 = 74, not at a place derived from the model's menu height.
  const QRect content = ContentGeometry(window, insets, 25);
  // Client 695 x 495 at 106, 99; the 25-pixel menu bar above it.
  EXPECT_EQ(content, QRect(106, 74, 695, 495 + 25));
  // The way back must be exact: the top is 74 + 25 - 49 = 50 and the bottom is 99 + 495 + 6 = 600,
  // the values the window started with.
  const RECT back = ModelWindowRect(content, insets, 25);
  EXPECT_TRUE(back == window);
}

TEST(TopLevelGeometryTest, TheSmallestContentHoldsTheSmallestClientAreaAndTheMenuBar) {
  // The minimum is an outer size, so the insets come off first: 707 - 12 = 695 and 556 - 55 = 501.
  // Then Qt's menu bar is added to the height.
  EXPECT_EQ(MinimumContentSize(POINT{707, 556}, RECT{6, 49, 6, 6}, 25), QSize(695, 501 + 25));
}

// The sign follows the direction from lower to upper, not the larger number: with 1 to 12 the
// right arrow adds, with 100 to 0 it subtracts.
TEST(UpDownTest, TheRightArrowStepsTowardsTheUpperEndOfTheRange) {
  UpDownState upwards;
  upwards.lower = 1;
  upwards.upper = 12;
  EXPECT_EQ(UpDownDelta(upwards, true), 1);
  EXPECT_EQ(UpDownDelta(upwards, false), -1);
  UpDownState downwards;  // a fresh up-down counts from 100 down to 0
  EXPECT_EQ(UpDownDelta(downwards, true), -1);
}

TEST(StaticTextTest, AlignmentFollowsTheStyles) {
  EXPECT_EQ(StaticTextAlignment(SS_LEFT, 0), Qt::AlignLeft | Qt::AlignTop);
  EXPECT_EQ(StaticTextAlignment(SS_CENTER, 0), Qt::AlignHCenter | Qt::AlignTop);
  // WS_EX_RIGHT wins over SS_LEFT, and SS_CENTERIMAGE centres the text vertically without changing
  // its horizontal side.
  EXPECT_EQ(StaticTextAlignment(SS_LEFT | SS_CENTERIMAGE, WS_EX_RIGHT), Qt::AlignRight | Qt::AlignVCenter);
  EXPECT_EQ(StaticTextAlignment(SS_RIGHT, 0), Qt::AlignRight | Qt::AlignTop);
}

TEST(MessageBoxShapeTest, ButtonsIconAndEscapeFollowTheType) {
  const MessageBoxShape ok = MessageBoxShapeOf(MB_OK);
  EXPECT_EQ(ok.buttons, QMessageBox::Ok);
  // With OK as the only button, Escape answers OK too.
  EXPECT_EQ(ok.escapeButton, QMessageBox::Ok);
  EXPECT_EQ(ok.icon, QMessageBox::NoIcon);
  const MessageBoxShape question = MessageBoxShapeOf(MB_YESNO | MB_ICONQUESTION);
  EXPECT_EQ(question.buttons, QMessageBox::Yes | QMessageBox::No);
  EXPECT_EQ(question.defaultButton, QMessageBox::Yes);
  EXPECT_EQ(question.icon, QMessageBox::Question);
  // 0x100 makes the second button the default, here Cancel. Without it the first one is the
  // default, as Yes is in the question above.
  const MessageBoxShape second = MessageBoxShapeOf(MB_OKCANCEL | 0x100 | MB_ICONWARNING);
  EXPECT_EQ(second.defaultButton, QMessageBox::Cancel);
  EXPECT_EQ(second.escapeButton, QMessageBox::Cancel);
  EXPECT_EQ(second.icon, QMessageBox::Warning);
}

TEST(MessageBoxShapeTest, EachButtonAnswersItsId) {
  EXPECT_EQ(MessageBoxResultOf(QMessageBox::Ok), IDOK);
  EXPECT_EQ(MessageBoxResultOf(QMessageBox::Cancel), IDCANCEL);
  EXPECT_EQ(MessageBoxResultOf(QMessageBox::Yes), IDYES);
  EXPECT_EQ(MessageBoxResultOf(QMessageBox::No), IDNO);
}

TEST(FileDialogSetupTest, TheMovieFilterKeepsItsTextAndMatchesEveryPattern) {
  FileDialogRequest request;
  // The filter alternates shown text and patterns, separated by bars, and a double bar ends the
  // list. That ending must not produce an empty second filter.
  request.filter = "Movie files (*.avi,*.wmv,*.mpg,*.mp4)|*.avi;*.wmv;*.mpg;*.mp4||";
  request.flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
  const FileDialogSetup setup = FileDialogSetupOf(request);
  ASSERT_EQ(setup.nameFilters.size(), 1);
  // Qt takes the patterns from the last parentheses and shows the rest.
  EXPECT_EQ(setup.nameFilters[0],
            QStringLiteral("Movie files (*.avi,*.wmv,*.mpg,*.mp4) (*.avi *.wmv *.mpg *.mp4)"));
  // OFN_FILEMUSTEXIST is what asks for an existing file; the next test leaves the flag out and
  // gets AnyFile.
  EXPECT_EQ(setup.fileMode, QFileDialog::ExistingFile);
  EXPECT_EQ(setup.acceptMode, QFileDialog::AcceptOpen);
  EXPECT_EQ(setup.title, QStringLiteral("Open"));
}

TEST(FileDialogSetupTest, TheDefaultExtensionLosesItsDotAndTheInitialFileIsSelectedInItsFolder) {
  FileDialogRequest request;
  request.filter = "Cue files (*.txt)|*.txt||";
  request.defaultExtension = ".txt";
  request.initialFile = "/shows/tonight/cues.txt";
  const FileDialogSetup setup = FileDialogSetupOf(request);
  EXPECT_EQ(setup.defaultSuffix, QStringLiteral("txt"));
  EXPECT_EQ(setup.directory, QStringLiteral("/shows/tonight"));
  EXPECT_EQ(setup.selectFile, QStringLiteral("cues.txt"));
  EXPECT_EQ(setup.fileMode, QFileDialog::AnyFile);
}

TEST(FileDialogSetupTest, ASaveDialogAsksBeforeOverwritingOnlyWhenTold) {
  FileDialogRequest request;
  request.open = false;
  request.flags = OFN_OVERWRITEPROMPT;
  EXPECT_TRUE(FileDialogSetupOf(request).confirmOverwrite);
  EXPECT_EQ(FileDialogSetupOf(request).acceptMode, QFileDialog::AcceptSave);
  // Only the flag changes between the two checks, so the prompt is known to depend on it and not
  // on saving as such.
  request.flags = 0;
  EXPECT_FALSE(FileDialogSetupOf(request).confirmOverwrite);
}

// One user edit of the model as the edit control makes it.
void Type(TypingRun& run, WindowRecord& edit, const std::string& text) {
  // BeforeEdit must see the record before it changes and AfterEdit once the edit is complete. The
  // lines between do what the edit control does for each key: they overwrite undoText with the
  // text just before it, which AfterEdit then has to put right within a run.
  run.BeforeEdit(edit);
  edit.control.edit.undoText = edit.text;
  edit.control.edit.canUndo = true;
  edit.text = text;
  run.AfterEdit(&edit);
}

TEST(TypingRunTest, KeysInARowKeepTheUndoTextOfTheFirst) {
  WindowRecord edit;
  edit.text = "00:00:01.0";
  TypingRun run;
  // Before the last key the text is "0:4", and that is what Type stores as undoText. The run must
  // put back "00:00:01.0", so that one undo takes away the whole typing.
  for (const char* typed : {"0", "0:", "0:4", "0:45"}) Type(run, edit, typed);
  EXPECT_EQ(edit.control.edit.undoText, "00:00:01.0");
}

TEST(TypingRunTest, TheProgramsTextStartsANewRun) {
  WindowRecord edit;
  edit.text = "a";
  TypingRun run;
  Type(run, edit, "ab");
  edit.text = "set by the program";  // WM_SETTEXT
  // The program's change is imitated by a different text and a cleared canUndo together, so this
  // test does not tell which of the two ends the run.
  edit.control.edit.canUndo = false;
  Type(run, edit, "set by the program!");
  EXPECT_EQ(edit.control.edit.undoText, "set by the program");
}

TEST(TypingRunTest, AnEndedRunDoesNotReachIntoTheNextKeys) {
  WindowRecord edit;
  edit.text = "a";
  TypingRun run;
  Type(run, edit, "ab");
  // Without End the next key would belong to the same run and undoText would stay "a".
  run.End();  // the edit lost the focus
  Type(run, edit, "abc");
  EXPECT_EQ(edit.control.edit.undoText, "ab");
}

}  // namespace

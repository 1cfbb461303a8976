// The MIDI table: the default, the stored line, learning, and what counts as
// a press.
#include <gtest/gtest.h>

#include "platform/remote/MidiMap.h"

namespace {

MidiTrigger Note(int n) { return MidiTrigger{MidiTrigger::Note, n}; }
MidiTrigger Cc(int n) { return MidiTrigger{MidiTrigger::Control, n}; }

TEST(MidiMapTest, TheDefaultMapsNotes60To65ToGoStopNextPrev) {
  const MidiMap map = MidiMap::Default();
  EXPECT_EQ(map.Lookup(Note(60)), RemoteVerb::Go);
  EXPECT_EQ(map.Lookup(Note(62)), RemoteVerb::Stop);
  EXPECT_EQ(map.Lookup(Note(64)), RemoteVerb::Next);
  EXPECT_EQ(map.Lookup(Note(65)), RemoteVerb::Prev);
  EXPECT_EQ(map.Lookup(Note(61)), std::nullopt);
  EXPECT_EQ(map.Lookup(Cc(60)), std::nullopt) << "a controller is not a note";
  // Text() writes command=kind:number entries joined by commas, in the order go, stop, next, prev.
  // The whole string is compared, so a change of order or spacing fails here.
  EXPECT_EQ(map.Text(), "go=note:60,stop=note:62,next=note:64,prev=note:65");
}

TEST(MidiMapTest, TheStoredLineReadsBackToTheSameTable) {
  MidiMap map;
  ASSERT_TRUE(map.Parse("go=cc:64,next=note:0,prev=note:127,play=cc:1,pause=cc:2"));
  EXPECT_EQ(map.Lookup(Cc(64)), RemoteVerb::Go);
  EXPECT_EQ(map.Lookup(Note(0)), RemoteVerb::Next);
  // Notes 0 and 127 are the two ends of the accepted range; the refused lines of the next test
  // step just past them with -1 and 128.
  EXPECT_EQ(map.Lookup(Note(127)), RemoteVerb::Prev);
  EXPECT_EQ(map.Lookup(Cc(1)), RemoteVerb::MoviePlay);
  MidiMap again;
  ASSERT_TRUE(again.Parse(map.Text()));
  // Comparing the written form also covers entries that are not looked up above, such as
  // pause=cc:2.
  EXPECT_EQ(again.Text(), map.Text());
  ASSERT_TRUE(again.Parse(""));
  EXPECT_EQ(again.Lookup(Cc(64)), std::nullopt) << "an empty line maps nothing";
}

// Besides bad numbers and unknown names, a line is refused for using one trigger twice (note 60
// for go and stop), for naming one command twice (go on 60 and 61), for a trailing comma and for a
// blank before the equals sign.
TEST(MidiMapTest, ALineWithAnyBadEntryIsRefusedAndTheMapStaysAsItWas) {
  for (const char* line : {"go=note:128", "go=note:-1", "go=note:", "go=note:6x", "go=key:60", "explode=note:1",
                           "cue=note:1", "mute=cc:7", "go=note:60,stop=note:60", "go=note:60,go=note:61", "go",
                           "go=note:60,", ",", "go =note:60"}) {
    SCOPED_TRACE(line);
    MidiMap map = MidiMap::Default();
    EXPECT_FALSE(map.Parse(line));
    // A table cleared or half filled before the error was found would give a different text here.
    EXPECT_EQ(map.Text(), MidiMap::Default().Text());
  }
}

TEST(MidiMapTest, LearningMovesTheTriggerAndTheCommand) {
  MidiMap map = MidiMap::Default();
  // Note 62 (stop's) taken for go: stop loses it, go loses note 60.
  ASSERT_TRUE(map.Assign(RemoteVerb::Go, Note(62)));
  EXPECT_EQ(map.Lookup(Note(62)), RemoteVerb::Go);
  EXPECT_EQ(map.Lookup(Note(60)), std::nullopt);
  // The map stays one to one in both directions: a trigger has one command and a command one
  // trigger.
  EXPECT_EQ(map.TriggerOf(RemoteVerb::Stop), std::nullopt);
  EXPECT_EQ(map.TriggerOf(RemoteVerb::Go), Note(62));
  EXPECT_FALSE(map.Assign(RemoteVerb::Cue, Note(1))) << "a command with an argument cannot be mapped";
  EXPECT_EQ(map.Lookup(Note(1)), std::nullopt);
}

TEST(MidiMapTest, OnlyPressesCount) {
  EXPECT_TRUE(IsMidiPress(MidiEvent{Note(60), 0, 1}));
  EXPECT_FALSE(IsMidiPress(MidiEvent{Note(60), 0, 0})) << "note-on with velocity 0 is a release";
  // A controller counts as pressed from 64 up, so 64 passes and 63 does not, while a note needs
  // only a value above 0.
  EXPECT_TRUE(IsMidiPress(MidiEvent{Cc(64), 3, 64}));
  EXPECT_TRUE(IsMidiPress(MidiEvent{Cc(64), 3, 127}));
  EXPECT_FALSE(IsMidiPress(MidiEvent{Cc(64), 3, 63}));
  EXPECT_EQ(DescribeMidiTrigger(Note(60)), "note 60");
  EXPECT_EQ(DescribeMidiTrigger(Cc(7)), "CC 7");
}

}  // namespace

/*
 * Checks the exact FM calls that one PlayRhythmKey call leaves in the log. The fixture empties
 * that log before each test, and Messages turns its entries into comparable values. The
 * parameterized test varies the key with all channels at 0, while the last test fixes the key and
 * varies the channels.
 */
#include "playing/rhythm_key.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fm_log.h"
#include "platform/keyboard.h"
#include "tests/support/headless_fixture.h"

namespace zavo {
namespace {

struct Message {
  FmOp op;
  int channel;
  int note;
  int velocity;
  bool operator==(const Message&) const = default;
};

// Copies the log in call order without filtering, so an extra, missing or reordered call of any
// kind fails a comparison.
std::vector<Message> Messages() {
  std::vector<Message> messages;
  for (const FmCall& call : FmCallLog()) messages.push_back({call.op, call.a, call.b, call.c});
  return messages;
}

// Lets GoogleTest print readable messages when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Message& m) {
  return out << (m.op == FmOp::NoteOn ? "on(" : m.op == FmOp::NoteOff ? "off(" : "other(")
             << m.channel << ", " << m.note << ", " << m.velocity << ")";
}

class RhythmKeyTest : public test::HeadlessTest {
 protected:
  void SetUp() override {
    test::HeadlessTest::SetUp();
    ClearFmCallLog();
  }
};

struct BeatCase {
  std::string key;
  int note;  // 0: no beat
};

class RhythmKeyBeatTest : public RhythmKeyTest, public ::testing::WithParamInterface<BeatCase> {};

TEST_P(RhythmKeyBeatTest, ReleasesThenStrikesTheKeysNote) {
  const BeatCase& c = GetParam();
  PlayRhythmKey(c.key, 0, 0, 0);
  // These two velocity-0 note-ons are expected for every key, even one with no beat.
  std::vector<Message> expected = {{FmOp::NoteOn, 0, 38, 0}, {FmOp::NoteOn, 0, 74, 0}};
  if (c.note != 0) {
    expected.push_back({FmOp::NoteOff, 0, c.note, 0});
    expected.push_back({FmOp::NoteOn, 0, c.note, 255});
  }
  EXPECT_EQ(Messages(), expected);
}

// "zz" and the empty string expect no beat: the whole key must match, not just its first letter.
INSTANTIATE_TEST_SUITE_P(
    Keys, RhythmKeyBeatTest,
    ::testing::Values(BeatCase{"z", 43}, BeatCase{"x", 50}, BeatCase{"c", 62}, BeatCase{"v", 74},
                      BeatCase{"b", 86}, BeatCase{"n", 98}, BeatCase{"m", 67}, BeatCase{"Z", 43},
                      BeatCase{"V", 74}, BeatCase{"M", 67},
                      // Other keys only release.
                      BeatCase{"a", 0}, BeatCase{"h", 0}, BeatCase{"T", 0}, BeatCase{"q", 0},
                      BeatCase{"zz", 0}, BeatCase{kKeyRight, 0}, BeatCase{"", 0}));

TEST_F(RhythmKeyTest, ChannelsAreTakenToTheNearestWholeNumber) {
  PlayRhythmKey("c", 2.6f, 1.4f, 2.5f);  // 2.5 goes to the even neighbour
  // The first argument, 2.6, becomes beat channel 3; 1.4 becomes channel 1 for note 38, and 2.5
  // becomes channel 2 for note 74.
  const std::vector<Message> expected = {{FmOp::NoteOn, 1, 38, 0},
                                         {FmOp::NoteOn, 2, 74, 0},
                                         {FmOp::NoteOff, 3, 62, 0},
                                         {FmOp::NoteOn, 3, 62, 255}};
  EXPECT_EQ(Messages(), expected);
}

}  // namespace
}  // namespace zavo

#include "playing/play_song_speaker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/speaker.h"
#include "platform/keyboard.h"
#include "tests/playing/test_songs.h"
#include "tests/support/headless_fixture.h"

namespace zavo {
namespace {

constexpr double kTickSeconds = 1.0 / 18.2;
const std::string kEsc = "\x1b";

// Ten melody notes of 12 time units each, and their speaker frequencies.
const test::VoiceNotes kMelody = {{60, 12}, {62, 12}, {64, 12}, {65, 12}, {67, 12},
                                  {69, 12}, {71, 12}, {72, 12}, {74, 12}, {76, 12}};
const std::vector<int> kFrequencies = {262, 294, 330, 350, 392, 440, 494, 523, 587, 660};

class PlaySongSpeakerTest : public test::HeadlessTest {
 protected:
  void Play() {
    PlaySongSpeaker(colourFlag, listenFlag, divisor, soundCardFlag, song, calls);
  }

  // The melody's tones, without the silent tick after each.
  std::vector<machine::Tone> NoteTones() {
    std::vector<machine::Tone> notes;
    const auto log = M().speaker.Log();
    for (std::size_t i = 0; i < log.size(); ++i) {
      if (i % 2 == 0) {
        notes.push_back(log[i]);
      } else {
        EXPECT_EQ(log[i].frequency, 0) << "tone " << i;
        EXPECT_NEAR(log[i].duration, kTickSeconds, 1e-6) << "tone " << i;
      }
    }
    return notes;
  }

  std::vector<int> Frequencies() {
    std::vector<int> frequencies;
    for (const auto& tone : NoteTones()) frequencies.push_back(tone.frequency);
    return frequencies;
  }

  int colourFlag = 0;
  int listenFlag = 1;
  int divisor = 2;
  int soundCardFlag = 0;
  Song song = test::MakeSong({kMelody}, false);
  PlaybackCalls calls;
  int menuCalls = 0;
};

TEST_F(PlaySongSpeakerTest, PlaysTheMelodyOnceWithASilentTickAfterEveryNote) {
  Play();
  EXPECT_EQ(Frequencies(), kFrequencies);
  for (const auto& tone : NoteTones()) EXPECT_NEAR(tone.duration, 6 * kTickSeconds, 1e-6);
  // The face moved with every note; the tenth (even) leaves the mouth open.
  EXPECT_EQ(Cell(16, 20), 'o');
  // It returns a second after the last tone started.
  const auto log = M().speaker.Log();
  EXPECT_NEAR(M().clock.Now() - log.back().start, 1.0, 0.01);
}

struct TempoCase {
  std::vector<std::string> keys;
  std::vector<int> divisors;  // the divisor each note is played at
};

class SpeakerTempoTest : public PlaySongSpeakerTest,
                         public ::testing::WithParamInterface<TempoCase> {};

// One key is read per note, before it sounds.
TEST_P(SpeakerTempoTest, ArrowsChangeTheDivisorOnePerNote) {
  host.TypeKeys(GetParam().keys);
  Play();
  const auto tones = NoteTones();
  ASSERT_EQ(tones.size(), GetParam().divisors.size());
  for (std::size_t i = 0; i < tones.size(); ++i) {
    EXPECT_NEAR(tones[i].duration, 12.0 / GetParam().divisors[i] * kTickSeconds, 1e-6)
        << "note " << i + 1;
  }
  EXPECT_EQ(divisor, GetParam().divisors.back());
}

const std::vector<std::string> kTenRights(10, kKeyRight);

INSTANTIATE_TEST_SUITE_P(
    Keys, SpeakerTempoTest,
    ::testing::Values(
        // Four presses: 2 to 6, so the notes after them last a third of their length at 2.
        TempoCase{{kKeyRight, kKeyRight, kKeyRight, kKeyRight}, {3, 4, 5, 6, 6, 6, 6, 6, 6, 6}},
        TempoCase{kTenRights, {3, 4, 5, 6, 7, 8, 9, 10, 10, 10}},
        TempoCase{{kKeyLeft, kKeyLeft, kKeyLeft}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        TempoCase{{kKeyRight, "1", kKeyLeft}, {3, 3, 2, 2, 2, 2, 2, 2, 2, 2}}));

TEST_F(PlaySongSpeakerTest, HelpOpensBeforeTheNextNoteWhichSoundsAfterItCloses) {
  std::size_t tonesWhileOpen = 0;
  double openAt = -1.0;
  int helpCell = 0;
  ArmKeyTrap(1, [&] {
    tonesWhileOpen = M().speaker.Log().size();
    openAt = M().clock.Now();
    helpCell = Cell(16, 37);
  });
  // "h" is read before note 2; F1 looks at the screen while the help waits; "x" closes it.
  host.TypeKeys({"1", "h", FunctionKey(1), "x"});
  Play();
  EXPECT_EQ(helpCell, 'H');
  EXPECT_EQ(tonesWhileOpen, 2u);  // note 1 and its silent tick
  const auto tones = NoteTones();
  ASSERT_EQ(Frequencies(), kFrequencies);
  EXPECT_GT(tones[1].start, openAt);
  EXPECT_EQ(Cell(16, 37), ' ');
}

struct MenuCase {
  bool withMenu;
  float leaveFlag;
  std::size_t notes;  // how many notes sound
};

class SpeakerMenuTest : public PlaySongSpeakerTest,
                        public ::testing::WithParamInterface<MenuCase> {};

TEST_P(SpeakerMenuTest, EscapeOpensTheMenuBeforeTheNoteThatWasDue) {
  std::size_t tonesAtMenu = 0;
  if (GetParam().withMenu) {
    calls.mainMenu = [&](float& leaveFlag) {
      ++menuCalls;
      tonesAtMenu = M().speaker.Log().size();
      leaveFlag = GetParam().leaveFlag;
    };
  }
  host.TypeKeys({"1", kEsc});  // ESC is read before note 2
  Play();
  const std::vector<int> expected(kFrequencies.begin(), kFrequencies.begin() + GetParam().notes);
  EXPECT_EQ(Frequencies(), expected);
  if (GetParam().withMenu) {
    EXPECT_EQ(menuCalls, 1);
    EXPECT_EQ(tonesAtMenu, 2u);
  }
  // Leaving or not, the pass ends with its one-second wait.
  EXPECT_NEAR(M().clock.Now() - M().speaker.Log().back().start, 1.0, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Menus, SpeakerMenuTest,
                         ::testing::Values(MenuCase{true, 0.0f, 10}, MenuCase{true, 1.0f, 1},
                                           // Without a menu ESC leaves, as its EXIT item would.
                                           MenuCase{false, 0.0f, 1}));

TEST_F(PlaySongSpeakerTest, ManualKeyCallsTheManualInEitherCase) {
  int manualCalls = 0;
  calls.showManual = [&] { ++manualCalls; };
  host.TypeKeys({"a", "A"});
  Play();
  EXPECT_EQ(manualCalls, 2);
  EXPECT_EQ(Frequencies(), kFrequencies);
}

TEST_F(PlaySongSpeakerTest, TransposeMovesTheRestOfThePass) {
  // "t" before note 2; up once and ESC in the panel: a semitone up from note 2 on.
  host.TypeKeys({"1", "t", kKeyUp, kEsc});
  Play();
  const std::vector<int> expected = {262, 311, 349, 370, 415, 466, 523, 554, 621, 699};
  EXPECT_EQ(Frequencies(), expected);
}

struct SilentCase {
  int listenFlag;
  int soundCardFlag;
};

class SpeakerSilentTest : public PlaySongSpeakerTest,
                          public ::testing::WithParamInterface<SilentCase> {};

TEST_P(SpeakerSilentTest, OnlyPreparesTheCues) {
  listenFlag = GetParam().listenFlag;
  soundCardFlag = GetParam().soundCardFlag;
  const double start = M().clock.Now();
  Play();
  EXPECT_TRUE(M().speaker.Log().empty());
  EXPECT_EQ(song.speakerFrequency[1], 262);
  EXPECT_EQ(song.keyCode[10], 'C');
  EXPECT_LT(M().clock.Now() - start, 0.5);
}

INSTANTIATE_TEST_SUITE_P(Flags, SpeakerSilentTest,
                         ::testing::Values(SilentCase{0, 0}, SilentCase{1, 1}, SilentCase{0, 1}));

}  // namespace
}  // namespace zavo

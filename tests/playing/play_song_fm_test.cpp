#include "playing/play_song_fm.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/fm_log.h"
#include "platform/keyboard.h"
#include "tests/playing/test_songs.h"
#include "tests/support/headless_fixture.h"

namespace zavo {
namespace {

const std::string kEsc = "\x1b";
const std::string kEnter = "\r";

struct Strike {
  double time;
  int channel;
  int note;
};

class PlaySongFmTest : public test::HeadlessTest {
 protected:
  void SetUp() override {
    test::HeadlessTest::SetUp();
    ClearFmCallLog();
    start = M().clock.Now();
    calls.mainMenu = [this](float& leaveFlag) {
      ++menuCalls;
      menuAt = FmCallLog().size();
      leaveFlag = 1.0f;
    };
  }

  // Plays until the menu has been opened with ESC at `escAt` seconds after the start.
  void PlayUntilEscape(double escAt) {
    host.TypeAt(start + escAt, kEsc);
    PlaySongFm(colourFlag, fmTickSeconds, soundCardFlag, song, calls);
  }

  // Notes struck by the playback (velocity 103), `time` in seconds from the start.
  std::vector<Strike> Strikes(int channel) {
    std::vector<Strike> strikes;
    for (const FmCall& call : FmCallLog()) {
      if (call.op == FmOp::NoteOn && call.a == channel && call.c == 103) {
        strikes.push_back({call.time - start, call.a, call.b});
      }
    }
    return strikes;
  }

  std::vector<int> Notes(int channel) {
    std::vector<int> notes;
    for (const Strike& strike : Strikes(channel)) notes.push_back(strike.note);
    return notes;
  }

  std::vector<double> AllNotesOffTimes() {
    std::vector<double> times;
    for (const FmCall& call : FmCallLog()) {
      if (call.op == FmOp::AllNotesOff) times.push_back(call.time - start);
    }
    return times;
  }

  int colourFlag = 0;
  float fmTickSeconds = 0.1f;
  int soundCardFlag = 1;
  Song song;
  PlaybackCalls calls;
  double start = 0.0;
  int menuCalls = 0;
  std::size_t menuAt = 0;  // calls in the FM log when the menu opened
};

// A tick of 0.1 s is measured on a clock that a single float holds, so allow a few ms.
constexpr double kSlack = 0.012;

TEST_F(PlaySongFmTest, VoicesStartTogetherAndStepWhenTheirNotesEnd) {
  song = test::MakeSong({{{60, 8}, {62, 8}}, {{48, 16}}, {{52, 4}, {53, 12}}}, true);
  PlayUntilEscape(2.0);  // the song is over after 4 ticks; ESC comes in the pause

  const auto v1 = Strikes(0), v2 = Strikes(1), v3 = Strikes(2);
  ASSERT_EQ(Notes(0), (std::vector<int>{60, 62}));
  ASSERT_EQ(Notes(1), (std::vector<int>{48}));
  ASSERT_EQ(Notes(2), (std::vector<int>{52, 53}));
  // Tick 0 sounds all three voices together, after one tick's wait.
  EXPECT_NEAR(v1[0].time, 0.1, kSlack);
  EXPECT_EQ(v2[0].time, v1[0].time);
  EXPECT_EQ(v3[0].time, v1[0].time);
  // A note of end time e ends at tick e / 4.
  EXPECT_NEAR(v3[1].time - v1[0].time, 0.1, kSlack);
  EXPECT_NEAR(v1[1].time - v1[0].time, 0.2, kSlack);

  // Every strike on a channel follows the release of the channel's previous note.
  std::vector<int> previous = {0, 0, 0};
  const auto log = FmCallLog();
  for (std::size_t i = 0; i < log.size(); ++i) {
    if (log[i].op != FmOp::NoteOn || log[i].c != 103) continue;
    ASSERT_GT(i, 0u);
    EXPECT_EQ(log[i - 1].op, FmOp::NoteOff);
    EXPECT_EQ(log[i - 1].a, log[i].a);
    EXPECT_EQ(log[i - 1].b, previous[log[i].a]);
    EXPECT_EQ(log[i - 1].c, 64);
    previous[log[i].a] = log[i].b;
  }
  EXPECT_EQ(menuCalls, 1);
}

TEST_F(PlaySongFmTest, SilentNotesSoundNothingUntilTheVoicesNextStep) {
  song = test::MakeSong({{{60, 16}}, {{50, 4}, {0, 4}, {20, 4}, {55, 4}}, {{23, 8}, {24, 8}}}, true);
  PlayUntilEscape(1.0);
  const auto v2 = Strikes(1);
  ASSERT_EQ(Notes(1), (std::vector<int>{50, 55}));
  EXPECT_NEAR(v2[1].time - v2[0].time, 0.3, kSlack);
  // 23 is the highest silent note, 24 sounds.
  EXPECT_EQ(Notes(2), (std::vector<int>{24}));
}

TEST_F(PlaySongFmTest, EachKeyEndsItsTickAtOnce) {
  fmTickSeconds = 0.3f;
  test::VoiceNotes melody;
  for (int k = 0; k < 12; ++k) melody.push_back({60 + k, 4});  // one tick per note
  song = test::MakeSong({melody}, true);
  host.TypeKeys(std::vector<std::string>(8, "1"));  // a key that does nothing else
  PlayUntilEscape(3.0);
  const auto v1 = Strikes(0);
  ASSERT_GE(v1.size(), 10u);
  // Eight keys: eight ticks at once, then the ticks take their length again.
  EXPECT_LT(v1[7].time, 0.05);
  EXPECT_NEAR(v1[8].time - v1[7].time, 0.3, kSlack);
  EXPECT_NEAR(v1[9].time - v1[8].time, 0.3, kSlack);
}

struct EnterCase {
  bool secondEnter;
  double restartAt;  // when note 1 sounds again, seconds from the start
};

class FmEnterTest : public PlaySongFmTest, public ::testing::WithParamInterface<EnterCase> {};

TEST_P(FmEnterTest, EnterSilencesAndTheSongStartsAgain) {
  song = test::MakeSong({{{60, 8}, {62, 8}, {64, 8}, {65, 8}}}, true);
  host.TypeAt(start + 0.35, kEnter);  // during note 2
  if (GetParam().secondEnter) host.TypeAt(start + 1.0, kEnter);
  PlayUntilEscape(3.9);
  const auto offs = AllNotesOffTimes();
  ASSERT_FALSE(offs.empty());
  EXPECT_NEAR(offs[0], 0.35, kSlack);
  const auto v1 = Strikes(0);
  // Notes 1 and 2 before Enter, then nothing until the song starts again with note 1.
  ASSERT_GE(v1.size(), 3u);
  EXPECT_EQ(v1[1].note, 62);
  EXPECT_LT(v1[1].time, 0.35);
  EXPECT_EQ(v1[2].note, 60);
  EXPECT_NEAR(v1[2].time, GetParam().restartAt, kSlack);
}

INSTANTIATE_TEST_SUITE_P(Pause, FmEnterTest,
                         ::testing::Values(EnterCase{false, 0.35 + 3.0 + 0.1},
                                           EnterCase{true, 1.0 + 0.1}));

TEST_F(PlaySongFmTest, TheSongStartsAgainThreeSecondsAfterItsEnd) {
  song = test::MakeSong({{{60, 4}, {62, 4}}}, true);
  PlayUntilEscape(4.0);
  const auto v1 = Strikes(0);
  ASSERT_EQ(Notes(0), (std::vector<int>{60, 62, 60, 62}));
  // The end comes at tick 2 (0.3 s); the pause; tick 0 of the next pass.
  EXPECT_NEAR(AllNotesOffTimes()[0], 0.3, kSlack);
  EXPECT_NEAR(v1[2].time, 0.3 + 3.0 + 0.1, kSlack);
}

TEST_F(PlaySongFmTest, BeatKeyCutsTheMelodysNoteAndStrikesItAgain) {
  song = test::MakeSong({{{74, 40}}}, true);
  host.TypeAt(start + 0.35, "v");
  PlayUntilEscape(0.6);
  const auto log = FmCallLog();
  std::size_t v = 0;
  while (v < log.size() && !(log[v].op == FmOp::NoteOn && log[v].b == 38)) ++v;
  ASSERT_LE(v + 4, log.size());
  EXPECT_NEAR(log[v].time - start, 0.35, kSlack);
  const std::vector<std::vector<int>> expected = {{0, 38, 0}, {0, 74, 0}, {0, 74, 0}, {0, 74, 255}};
  const std::vector<FmOp> ops = {FmOp::NoteOn, FmOp::NoteOn, FmOp::NoteOff, FmOp::NoteOn};
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(log[v + k].op, ops[k]);
    EXPECT_EQ((std::vector<int>{log[v + k].a, log[v + k].b, log[v + k].c}), expected[k]);
  }
}

struct TickCase {
  float from;
  std::vector<std::string> keys;
  float expected;
};

class FmTickTest : public PlaySongFmTest, public ::testing::WithParamInterface<TickCase> {};

TEST_P(FmTickTest, ArrowsChangeTheTickLength) {
  fmTickSeconds = GetParam().from;
  song = test::MakeSong({{{60, 400}}}, true);
  host.TypeKeys(GetParam().keys);
  PlayUntilEscape(1.0);
  EXPECT_NEAR(fmTickSeconds, GetParam().expected, 1e-6);
}

const std::string R = kKeyRight, L = kKeyLeft;

INSTANTIATE_TEST_SUITE_P(
    Arrows, FmTickTest,
    ::testing::Values(TickCase{0.1f, {R, R, R}, 0.01f}, TickCase{0.1f, {R, R, R, R}, 0.001f},
                      TickCase{0.1f, {R, R, R, R, L}, 0.031f},
                      TickCase{0.1f, std::vector<std::string>(10, L), 0.3f},
                      TickCase{0.29f, {L}, 0.3f}, TickCase{0.1f, {R, L}, 0.1f}));

TEST_F(PlaySongFmTest, VoiceWhoseDataEndEarlyHoldsAtTheSongsLastPlace) {
  song = test::MakeSong({{{60, 4}, {62, 4}, {64, 4}, {65, 4}, {67, 4}, {69, 4}}, {{48, 4}}}, true);
  // What an older, longer song left behind the closing record must never sound.
  for (int k = song.recordCount + 1; k <= SongCapacity; ++k) {
    song.voices[1].notes[k] = 90;
    song.voices[1].times[k] = 0;
  }
  PlayUntilEscape(2.0);
  EXPECT_EQ(Notes(1), (std::vector<int>{48}));
  for (const FmCall& call : FmCallLog()) {
    if (call.a == 1 && (call.op == FmOp::NoteOn || call.op == FmOp::NoteOff)) {
      EXPECT_NE(call.b, 90);
    }
  }
}

TEST_F(PlaySongFmTest, EveryVoiceStaysInsideTheListsOfAFullSong) {
  // A record count past the lists' end: the pass still ends at their last place.
  song = test::MakeSong({{{60, 0}}}, true);
  for (int k = 1; k <= SongCapacity; ++k) {
    for (int v = 0; v < 3; ++v) {
      song.voices[v].notes[k] = static_cast<std::int16_t>(40 + v);
      song.voices[v].times[k] = 0;
    }
  }
  song.recordCount = 300;
  fmTickSeconds = 0.001f;
  PlayUntilEscape(3.0);
  ASSERT_FALSE(AllNotesOffTimes().empty());
  const double end = AllNotesOffTimes()[0];
  for (int v = 0; v < 3; ++v) {
    std::size_t struck = 0;
    for (const Strike& strike : Strikes(v)) struck += strike.time <= end ? 1 : 0;
    EXPECT_EQ(struck, static_cast<std::size_t>(SongCapacity)) << "voice " << v + 1;
  }
}

TEST_F(PlaySongFmTest, EscapeSilencesOpensTheMenuAndReturnsWhateverItSays) {
  song = test::MakeSong({{{60, 400}}}, true);
  for (float leave : {0.0f, 1.0f}) {
    ClearFmCallLog();
    menuCalls = 0;
    calls.mainMenu = [&](float& leaveFlag) {
      ++menuCalls;
      menuAt = FmCallLog().size();
      leaveFlag = leave;
    };
    start = M().clock.Now();
    PlayUntilEscape(0.5);
    EXPECT_EQ(menuCalls, 1);
    const auto log = FmCallLog();
    ASSERT_GT(menuAt, 0u);
    EXPECT_EQ(log[menuAt - 1].op, FmOp::AllNotesOff);
    EXPECT_EQ(menuAt, log.size());  // nothing sounds after the menu
  }
}

TEST_F(PlaySongFmTest, TransposeReleasesTheNotesAndTheVoicesPlayTheShiftedLists) {
  song = test::MakeSong({{{60, 8}, {62, 8}, {64, 8}}, {{48, 24}}, {{52, 24}}}, true);
  host.TypeAt(start + 0.15, "t");
  host.TypeAt(start + 0.16, kKeyUp);
  host.TypeAt(start + 0.17, kEsc);  // closes the panel: one semitone up
  PlayUntilEscape(0.9);
  EXPECT_EQ(Notes(0), (std::vector<int>{60, 63, 65}));
  // The notes sounding when "t" came were released on their channels.
  const auto log = FmCallLog();
  std::vector<std::vector<int>> releases;
  for (const FmCall& call : log) {
    if (call.op == FmOp::NoteOff && std::abs(call.time - start - 0.15) < 0.005) {
      releases.push_back({call.a, call.b, call.c});
    }
  }
  EXPECT_EQ(releases, (std::vector<std::vector<int>>{{0, 60, 64}, {1, 48, 64}, {2, 52, 64}}));
}

TEST_F(PlaySongFmTest, HelpSilencesAndTheSongGoesOnAfterIt) {
  song = test::MakeSong({{{60, 4}, {62, 4}, {64, 4}}}, true);
  int helpCell = 0;
  ArmKeyTrap(1, [&] { helpCell = Cell(16, 37); });
  host.TypeAt(start + 0.15, "h");
  host.TypeAt(start + 0.20, FunctionKey(1));
  host.TypeAt(start + 0.25, "x");
  PlayUntilEscape(2.0);
  EXPECT_EQ(helpCell, 'H');
  EXPECT_NEAR(AllNotesOffTimes()[0], 0.15, kSlack);
  EXPECT_EQ(Notes(0), (std::vector<int>{60, 62, 64}));
}

// Every key whose first character has a code above 65 also goes to the beat keys after its own
// action; "A" (65) does not.
struct PassCase {
  std::vector<std::string> keys;  // typed 10 ms apart during the song
  int manualCalls;
  bool help;
  int releases;    // the beat keys' releases of notes 38 and 74
  int strikeNote;  // a note struck at velocity 255, or 0
};

void PrintTo(const PassCase& c, std::ostream* out) {
  *out << "keys";
  for (const std::string& key : c.keys) {
    *out << " [";
    for (const char ch : key) *out << static_cast<int>(static_cast<unsigned char>(ch)) << ' ';
    *out << ']';
  }
}

class FmKeyPassTest : public PlaySongFmTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(FmKeyPassTest, KeysAboveCapitalAAlsoReachTheBeatKeys) {
  const PassCase& c = GetParam();
  song = test::MakeSong({{{60, 400}}}, true);
  int manualCalls = 0;
  calls.showManual = [&] { ++manualCalls; };
  bool help = false;
  ArmKeyTrap(1, [&] { help = help || Cell(16, 37) == 'H'; });
  for (std::size_t k = 0; k < c.keys.size(); ++k) host.TypeAt(start + 0.15 + 0.01 * k, c.keys[k]);
  PlayUntilEscape(0.6);

  EXPECT_EQ(manualCalls, c.manualCalls);
  EXPECT_EQ(help, c.help);
  int releases = 0;
  std::vector<int> struck;
  for (const FmCall& call : FmCallLog()) {
    if (call.op != FmOp::NoteOn) continue;
    if (call.a == 0 && call.b == 38 && call.c == 0) ++releases;
    if (call.c == 255) struck.push_back(call.b);
  }
  EXPECT_EQ(releases, c.releases);
  EXPECT_EQ(struck, c.strikeNote == 0 ? std::vector<int>{} : std::vector<int>{c.strikeNote});
  EXPECT_EQ(menuCalls, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, FmKeyPassTest,
    ::testing::Values(PassCase{{"a"}, 1, false, 1, 0}, PassCase{{"A"}, 1, false, 0, 0},
                      // The help is looked at with F1 and closed with "q", which goes no further.
                      PassCase{{"h", FunctionKey(1), "q"}, 0, true, 1, 0},
                      PassCase{{"H", FunctionKey(1), "q"}, 0, true, 1, 0},
                      // The transpose panel closes on ESC; the key "t" itself then goes on.
                      PassCase{{"t", kEsc}, 0, false, 1, 0}, PassCase{{"T", kEsc}, 0, false, 1, 0},
                      PassCase{{"B"}, 0, false, 1, 86}, PassCase{{"1"}, 0, false, 0, 0},
                      PassCase{{std::string(1, '\x82')}, 0, false, 1, 0},
                      PassCase{{kKeyRight}, 0, false, 0, 0}));

TEST_F(PlaySongFmTest, ThePauseTakesBeatKeysAndNothingElseButEnterAndEscape) {
  song = test::MakeSong({{{60, 4}}}, true);  // over at tick 1 (0.2 s)
  int manualCalls = 0;
  calls.showManual = [&] { ++manualCalls; };
  host.TypeAt(start + 1.0, "a");
  host.TypeAt(start + 1.5, "v");
  host.TypeAt(start + 2.0, "A");
  PlayUntilEscape(3.6);

  EXPECT_EQ(manualCalls, 0);
  std::vector<Strike> beats;
  for (const FmCall& call : FmCallLog()) {
    if (call.op == FmOp::NoteOn && call.c == 255) beats.push_back({call.time - start, call.a, call.b});
  }
  ASSERT_EQ(beats.size(), 1u);
  EXPECT_EQ(beats[0].note, 74);
  EXPECT_NEAR(beats[0].time, 1.5, kSlack);
  // The keys did not cut the pause short: the song starts again 3 s after its end.
  const auto v1 = Strikes(0);
  ASSERT_EQ(v1.size(), 2u);
  EXPECT_NEAR(v1[1].time, 0.2 + 3.0 + 0.1, kSlack);
}

TEST_F(PlaySongFmTest, TheFaceFollowsTheSoundedNotesOfTheMelodyOnly) {
  // The melody sounds notes 1 and 2 and then rests; voice 2 sounds one note more.
  song = test::MakeSong({{{60, 4}, {62, 4}, {0, 4}, {0, 4}}, {{48, 4}, {50, 4}, {52, 4}}}, true);
  PlayUntilEscape(2.0);
  ASSERT_EQ(Notes(1), (std::vector<int>{48, 50, 52}));
  // The last step of the face was for note 2 of the melody.
  EXPECT_EQ(Cell(9, 26), 176);
  EXPECT_EQ(Cell(10, 26), ' ');
  EXPECT_EQ(Cell(16, 20), 'o');
}

TEST_F(PlaySongFmTest, TicksAndThePauseGoOnPastMidnight) {
  Restart(86400.0 - 0.25);
  ClearFmCallLog();
  start = M().clock.Now();
  song = test::MakeSong({{{60, 4}, {62, 4}, {64, 4}, {65, 4}, {67, 4}}}, true);
  PlayUntilEscape(5.0);
  const auto v1 = Strikes(0);
  ASSERT_GE(v1.size(), 6u);
  for (std::size_t k = 1; k < 5; ++k) EXPECT_NEAR(v1[k].time - v1[k - 1].time, 0.1, kSlack);
  // The end at tick 5, the pause, tick 0 of the next pass.
  EXPECT_NEAR(v1[5].time, 0.6 + 3.0 + 0.1, kSlack);
}

}  // namespace
}  // namespace zavo

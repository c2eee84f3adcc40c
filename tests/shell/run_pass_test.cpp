// The main loop's passes on the headless machine: work file, welcome screen, card set-up, tempo.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "machine/sound/sound_system.h"
#include "platform/cp437.h"
#include "platform/fm_log.h"
#include "platform/keyboard.h"
#include "shell/program_state.h"
#include "shell/run_pass.h"
#include "state/work_file.h"
#include "tests/support/headless_fixture.h"

namespace zavo {
namespace {

constexpr char kEscape[] = "\x1b";

class RunPassTest : public test::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    M().environment.clear();
  }
  void TearDown() override {
    machine::sound::RemoveSound();
    HeadlessTest::TearDown();
  }

  // A Sound Blaster on the ports and a BLASTER variable describing it.
  void InstallCard() {
    M().environment = {"BLASTER=A220 I5 D1 T3"};
    machine::sound::InstallSound(M());
  }

  // The work file's record as it is on disk now.
  WorkRecord StoredRecord() {
    const auto bytes = ReadFile(kWorkFileName);
    EXPECT_EQ(bytes.size(), kWorkRecordBytes);
    return DecodeWorkRecord(bytes);
  }

  // F4 is free in the main program: a press of it at `time` copies the screen, so tests can see
  // what was shown during a wait.
  void SnapshotAt(double time) {
    ArmKeyTrap(4, [this] {
      snapshot = Screen();
      welcomeAttribute = Attr(20, 17);
      frameAttribute = Attr(1, 1);
    });
    host.TypeAt(time, FunctionKey(4));
  }

  // The program changes made after the FM set-up's last one.
  static std::vector<std::pair<int, int>> ProgramChangesAfterSetUp() {
    std::vector<std::pair<int, int>> changes;
    for (const FmCall& call : FmCallLog()) {
      if (call.op == FmOp::SetRhythmMode) changes.clear();
      if (call.op == FmOp::ProgramChange) changes.emplace_back(call.a, call.b);
    }
    return changes;
  }

  ProgramState state;
  std::string snapshot;
  int welcomeAttribute = -1;
  int frameAttribute = -1;
};

TEST_F(RunPassTest, FirstRunInAnEmptyFolderCreatesTheWorkFileAndGreetsWithoutColours) {
  SnapshotAt(0.5);
  RunPass(state);

  const WorkRecord stored = StoredRecord();
  EXPECT_EQ(stored, (WorkRecord{0.0f, 1, 0, 0, 0, 0, 0}));  // graphics usable, no card
  EXPECT_EQ(state.sharedRecordCopy.values, stored);
  EXPECT_EQ(state.loop.passCount, 1);
  EXPECT_EQ(state.loop.songName, "OLDMCDON");
  EXPECT_EQ(state.loop.startSongName, "OLDMCDON");
  EXPECT_EQ(state.loop.soundCardFlag, 0);
  EXPECT_EQ(state.loop.listenFlag, 1);

  // The welcome screen, seen during its wait: plain colours, the frame and the greeting.
  ASSERT_FALSE(snapshot.empty());
  EXPECT_NE(snapshot.find("Welcome!"), std::string::npos);
  EXPECT_EQ(welcomeAttribute, 0x07);
  EXPECT_EQ(frameAttribute, 0x07);
}

TEST_F(RunPassTest, SecondRunOnAColourMachineGreetsInWhiteOnBlue) {
  RunPass(state);  // the first run leaves field 2 = 1
  state = ProgramState{};
  Restart(kNoon);
  M().environment.clear();
  SnapshotAt(0.5);
  RunPass(state);

  EXPECT_EQ(welcomeAttribute, 0x1F);
  EXPECT_EQ(frameAttribute, 0x1F);
  EXPECT_EQ(state.loop.colourFlag, 1);
}

TEST_F(RunPassTest, WithoutGraphicsTheCharacterTitleAndLegendAreShownAndFlagZeroStored) {
  host.graphicsAvailable = false;
  RunPass(state);
  // The first pass draws the title over the welcome screen, which the text screen keeps.
  EXPECT_EQ(RowTrimmed(20), test::Utf8(Cp437("│               Welcome!               │")));
  RunPass(state);
  EXPECT_EQ(state.loop.colourFlag, 0);
  EXPECT_EQ(StoredRecord().colourFlag, 0);
  EXPECT_EQ(M().video.mode, machine::ScreenMode::Text);
  EXPECT_EQ(M().video.columns, 40);
  EXPECT_EQ(RowTrimmed(1), "ESC-exit                          mAnual");
  EXPECT_EQ(Cell(16, 20), '\\');
  EXPECT_EQ(Cell(16, 21), '/');
}

TEST_F(RunPassTest, ReservedFieldsAndTheInstrumentBankSurviveEveryPass) {
  InstallCard();
  const auto bytes = EncodeWorkRecord({0.123f, 0, 1, 0, 3, 17, 94});
  WriteFile(kWorkFileName, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  const FmInstrument record0 = {0x21, 0x11, 0x4C, 0x00, 0xF1, 0xF2, 0x63, 0x72, 0x00, 0x00, 0x04};
  const FmInstrument record9 = {0x01, 0x13, 0x8D, 0x00, 0x51, 0x52, 0x53, 0x7C, 0x01, 0x00, 0x0C};

  FmInstrumentBank afterFirst{};
  for (int pass = 1; pass <= 3; ++pass) {
    host.TypeKeys({kEscape});  // the FM playback leaves on ESC
    RunPass(state);
    const WorkRecord stored = StoredRecord();
    EXPECT_EQ(stored, (WorkRecord{0.123f, 1, 1, 1, 3, 17, 94})) << "pass " << pass;
    EXPECT_EQ(state.instrumentBank[0], record0) << "pass " << pass;
    EXPECT_EQ(state.instrumentBank[9], record9) << "pass " << pass;
    if (pass == 1) afterFirst = state.instrumentBank;
    EXPECT_EQ(state.instrumentBank, afterFirst) << "pass " << pass;
  }
  EXPECT_EQ(state.loop.passCount, 3);
}

TEST_F(RunPassTest, FmSetUpRunsInOrderAndLeavesTheTimbreCounterAtSix) {
  InstallCard();
  ClearFmCallLog();
  host.TypeKeys({kEscape});
  RunPass(state);

  std::vector<FmOp> ops;
  for (const FmCall& call : FmCallLog()) {
    if (ops.size() < 4) ops.push_back(call.op);
  }
  EXPECT_EQ(ops, (std::vector<FmOp>{FmOp::Init, FmOp::SetInstrumentBank, FmOp::SetRhythmMode,
                                    FmOp::ProgramChange}));
  const auto log = FmCallLog();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front().a, 0x220);  // FmInit gets the card's base port
  std::vector<std::pair<int, int>> setUp;
  for (const FmCall& call : log) {
    if (call.op == FmOp::ProgramChange) setUp.emplace_back(call.a, call.b);
  }
  EXPECT_EQ(setUp, (std::vector<std::pair<int, int>>{{0, 7}, {1, 0}, {2, 9}, {11, 4}, {13, 5}, {12, 6}}));
  EXPECT_EQ(state.loop.timbreCounter, 6);
  EXPECT_EQ(state.loop.silenceToggle, 0);
  EXPECT_EQ(StoredRecord().fmChipFlag, 1);
}

TEST_F(RunPassTest, TimbreKeysDuringPlaybackShareOneCounter) {
  InstallCard();
  // After the welcome screen's second, while the song plays.
  for (int press = 0; press < 6; ++press) host.TypeAt(2.0 + 0.1 * press, FunctionKey(1));
  host.TypeAt(2.7, FunctionKey(2));
  host.TypeAt(3.0, kEscape);
  RunPass(state);
  EXPECT_EQ(ProgramChangesAfterSetUp(),
            (std::vector<std::pair<int, int>>{{0, 7}, {1, 0}, {2, 9}, {11, 4}, {13, 5}, {12, 6},
                                              {0, 7}, {0, 8}, {0, 9}, {0, 10}, {0, 11}, {0, 0},
                                              {1, 1}}));
  EXPECT_EQ(FmChannelProgram(0), 0);
  EXPECT_EQ(FmChannelProgram(1), 1);
}

TEST_F(RunPassTest, TimbreAndSilenceKeysBeforeTheFirstSetUpMakeNoFmCall) {
  InstallCard();
  ClearFmCallLog();
  host.TypeAt(0.3, FunctionKey(1));  // on the welcome screen
  host.TypeAt(0.4, FunctionKey(5));
  host.TypeAt(3.0, kEscape);
  RunPass(state);
  const auto log = FmCallLog();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front().op, FmOp::Init);
  EXPECT_EQ(state.loop.timbreCounter, 6);  // the set-up sets it after the early press
}

TEST_F(RunPassTest, WithoutACardNoFmOperationIsMade) {
  ClearFmCallLog();
  host.TypeKeys({FunctionKey(1), FunctionKey(5)});
  RunPass(state);
  EXPECT_TRUE(FmCallLog().empty());
  EXPECT_EQ(state.loop.soundCardFlag, 0);
}

struct TempoCase {
  const char* name;
  const char* nextSong;  // songName when the next pass starts
  int expectedDivisor;
};

class RunPassTempoTest : public RunPassTest, public ::testing::WithParamInterface<TempoCase> {};

TEST_P(RunPassTempoTest, SpeakerTempoGoesBackToTwoOnlyAfterAnotherSong) {
  RunPass(state);
  state.loop.songName = GetParam().nextSong;
  state.tempo.speakerTempoDivisor = 6;
  RunPass(state);
  EXPECT_EQ(state.tempo.speakerTempoDivisor, GetParam().expectedDivisor);
  EXPECT_EQ(state.loop.startSongName, "OLDMCDON");
  EXPECT_EQ(state.loop.passCount, 2);
}

INSTANTIATE_TEST_SUITE_P(Songs, RunPassTempoTest,
                         ::testing::Values(TempoCase{"StartSong", "OLDMCDON", 6},
                                           TempoCase{"OtherSong", "MARY", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunPassTest, TheWelcomeWaitEndsAcrossMidnight) {
  Restart(86399.6);
  M().environment.clear();
  RunPass(state);
  EXPECT_EQ(state.loop.passCount, 1);
  EXPECT_LT(M().clock.TimeOfDay(), 60.0);
}

TEST_F(RunPassTest, AWorkFileThatCannotBeWrittenDoesNotStopThePass) {
  // A folder where the work file should be: it can be neither read nor written.
  std::filesystem::create_directory(kWorkFileName);
  RunPass(state);
  EXPECT_EQ(state.loop.passCount, 1);
  EXPECT_EQ(state.loop.colourFlag, 1);
  EXPECT_EQ(state.sharedRecordCopy.values.colourFlag, 1);
  EXPECT_TRUE(std::filesystem::is_directory(kWorkFileName));
}

}  // namespace
}  // namespace zavo

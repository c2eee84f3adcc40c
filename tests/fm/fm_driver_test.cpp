/*
 * Plays notes through the FM driver's calls and checks the register writes that reach the test
 * sound card, the list of sounding notes and the call log. The fixture starts the driver at port
 * 0x220, loads an instrument bank and drains the writes this causes, so a test's first batch holds
 * only its own. Take hands over a batch in order, Last reduces a batch to the final value of each
 * register, and Chip answers from everything gathered since SetUp. The pitch table test at the end
 * needs no card and works by arithmetic alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/fm.h"
#include "platform/fm_log.h"
#include "platform/fm_pitch.h"
#include "sound/instrument_bank.h"
#include "tests/sound/sound_fixture.h"

namespace zavo::test {
namespace {

using machine::sound::OplWrite;

class FmDriverTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    ASSERT_EQ(FmInit(0x220), 0);
    LoadInstrumentBank(bank_);
    ASSERT_EQ(FmSetInstrumentBank(bank_), 0);
    // Draining still records the set-up values in chip_, so Chip can answer for registers a test
    // never touches. The log is cleared as well, which makes log[0] the test's own first call.
    Take();
    ClearFmCallLog();
  }
  // The register writes since the last call, in order; chip_ keeps every register's value.
  std::vector<OplWrite> Take() {
    auto writes = Sound().Card().Writes();
    Sound().Card().ClearWrites();
    for (const OplWrite& w : writes) chip_[w.reg] = w.value;
    return writes;
  }
  // Empties the pending batch as a side effect, so a later Take no longer returns those writes. A
  // register not written so far gives -1, which no byte value can equal.
  int Chip(int reg) {
    Take();
    return chip_.count(reg) ? chip_.at(reg) : -1;
  }
  // Operator offset of the modulator for voices 0 to 8; the carrier sits three higher. Voice 4 has
  // 0x09 and 0x0C, so its level registers are 0x49 and 0x4C.
  static int Modulator(int voice) {
    return std::array{0x00, 0x01, 0x02, 0x08, 0x09, 0x0A, 0x10, 0x11, 0x12}[voice];
  }
  std::map<int, int> chip_;
  // Knows only the registers in this batch, so at() throws and fails the test if the driver
  // skipped one, where Chip would return an older value.
  static std::map<int, int> Last(const std::vector<OplWrite>& writes) {
    std::map<int, int> last;
    for (const OplWrite& w : writes) last[w.reg] = w.value;
    return last;
  }
  FmInstrumentBank bank_{};
};

TEST_F(FmDriverTest, NoteOnLoadsTheProgramIntoTheVoiceAndKeysItOn) {
  ASSERT_EQ(FmProgramChange(0, 7), 0);
  // Note 69 is F-number 580 in block 4. 580 is 0x244, so 0xA0 gets 0x44 and 0xB0 gets 0x20 | 0x10
  // | 0x02 = 0x32, with 0x20 as the key-on bit.
  ASSERT_EQ(FmNoteOn(0, 69, 255), 0);
  // Voice 0: modulator operator 0x00, carrier 0x03; program 7's bytes.
  const std::pair<int, int> expected[] = {
      {0x20, 0x41}, {0x23, 0x91}, {0x40, 0x83}, {0x43, 0x00}, {0x60, 0x65}, {0x63, 0x32},
      {0x80, 0x05}, {0x83, 0x74}, {0xC0, 0x0A}, {0xA0, 580 & 0xFF}, {0xB0, 0x20 | 4 << 2 | 580 >> 8}};
  for (auto [reg, value] : expected) EXPECT_EQ(Chip(reg), value) << std::hex << reg;
}

TEST_F(FmDriverTest, VelocityAttenuatesOnlyTheCarrier) {
  struct Case {
    int velocity;
    int carrierLevel;  // program 7's carrier level 0 plus the attenuation in 0.75 dB steps
  };
  // The levels follow 20 * log10(255 / velocity) / 0.75, rounded: 128 gives 7.98, so 8, and 103
  // gives 10.498, so 10. Velocity 1 would give 64.2 and stops at 63, the most the six-bit level
  // field holds.
  const Case cases[] = {{255, 0x00}, {128, 8}, {103, 10}, {64, 16}, {1, 63}};
  FmProgramChange(0, 7);
  for (const Case& c : cases) {
    FmNoteOn(0, 60, c.velocity);
    // Each pass may land on another voice, since the one just released is not the first to be
    // reused, so the registers are found from the sounding note.
    const int voice = FmSoundingNotes().at(0).voice;
    EXPECT_EQ(Chip(0x40 + Modulator(voice)), 0x83) << "modulator level as in the record";
    EXPECT_EQ(Chip(0x43 + Modulator(voice)), c.carrierLevel) << c.velocity;
    FmNoteOff(0, 60, 0);
  }
}

TEST_F(FmDriverTest, NoteOffKeysOffOnlyThatNote) {
  FmNoteOn(0, 60, 103);
  FmNoteOn(1, 64, 103);
  Take();
  FmNoteOff(1, 60, 0);  // not sounding on channel 1: nothing happens
  EXPECT_TRUE(Take().empty());
  FmNoteOff(0, 60, 0);
  const auto writes = Take();
  // A single write means the pitch and operator registers stay as they are; only the key-on bit in
  // 0xB0 drops, and the note can fade through its release.
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].reg, 0xB0);
  EXPECT_EQ(writes[0].value & 0x20, 0);
  ASSERT_EQ(FmSoundingNotes().size(), 1u);
  EXPECT_EQ(FmSoundingNotes()[0].note, 64);
}

TEST_F(FmDriverTest, VelocityZeroActsAsNoteOff) {
  FmNoteOn(2, 62, 103);
  FmNoteOn(2, 62, 0);
  EXPECT_TRUE(FmSoundingNotes().empty());
}

TEST_F(FmDriverTest, ProgramChangeReloadsSoundingNotesAndLaterOnes) {
  FmProgramChange(1, 0);
  FmNoteOn(1, 60, 255);
  Take();
  FmProgramChange(1, 9);
  // Only bytes that differ between programs 0 and 9 are written, so the registers looked up below
  // must be ones where the two programs differ.
  const auto last = Last(Take());
  const int voice = FmSoundingNotes().at(0).voice;
  const int mod = Modulator(voice);
  EXPECT_EQ(last.at(0x20 + mod), 0x01);
  EXPECT_EQ(last.at(0x60 + mod + 3), 0x52);
  EXPECT_EQ(last.at(0xC0 + voice), 0x0C);
  EXPECT_EQ(FmChannelProgram(1), 9);
}

TEST_F(FmDriverTest, RegistersAreWrittenOnlyWhenTheyChange) {
  FmProgramChange(0, 3);
  FmNoteOn(0, 60, 103);
  Take();
  FmProgramChange(0, 3);  // the voice holds this program already
  EXPECT_TRUE(Take().empty());
  FmProgramChange(0, 2);
  const auto writes = Take();
  EXPECT_FALSE(writes.empty());
  // The mask covers 0xB0 to 0xBF, so neither a voice's key-on register nor the drum register 0xBD
  // may appear.
  for (const OplWrite& w : writes) EXPECT_NE(w.reg & 0xF0, 0xB0) << "no key change";
}

TEST_F(FmDriverTest, RetriggeredNoteKeysOffFirst) {
  FmNoteOn(0, 60, 103);
  Take();
  FmNoteOn(0, 60, 103);
  const auto writes = Take();
  // Program and pitch are unchanged, leaving just the two key writes. The chip starts an attack
  // when the key bit goes from 0 to 1, so without the key-off the second note would not be struck
  // again.
  ASSERT_EQ(writes.size(), 2u);
  EXPECT_EQ(writes[0].value & 0x20, 0);
  EXPECT_NE(writes[1].value & 0x20, 0);
  EXPECT_EQ(FmSoundingNotes().size(), 1u);
}

TEST_F(FmDriverTest, RhythmModeMakesChannelsElevenToFifteenThePercussion) {
  ASSERT_EQ(FmSetRhythmMode(1), 0);
  EXPECT_EQ(Last(Take()).at(0xBD), 0x20);
  FmProgramChange(11, 4);
  FmProgramChange(12, 6);
  FmProgramChange(13, 5);
  Take();
  struct Hit {
    int channel;
    int bit;
  };
  // The drum bit is 0x10 >> (channel - 11), and bit 0x20 keeps percussion mode on, which is why
  // each note-off must bring 0xBD back to exactly 0x20.
  for (const Hit hit : {Hit{11, 0x10}, Hit{12, 0x08}, Hit{13, 0x04}, Hit{14, 0x02}, Hit{15, 0x01}}) {
    FmNoteOn(hit.channel, 48, 255);
    EXPECT_NE(Last(Take()).at(0xBD) & hit.bit, 0) << hit.channel;
    FmNoteOff(hit.channel, 48, 0);
    EXPECT_EQ(Last(Take()).at(0xBD), 0x20) << hit.channel;
  }
  // Bass drum: both operators of voice 6 from program 4; tom-tom: voice 8's modulator slot from
  // program 5's modulator bytes; snare: voice 7's carrier slot from program 6's carrier bytes.
  FmNoteOn(11, 36, 255);
  FmNoteOn(13, 36, 255);
  FmNoteOn(12, 36, 255);
  // The operator offset is added to the register group: voice 6 has 0x10 and 0x13, voice 8's
  // modulator 0x12, voice 7's carrier 0x14. So 0x52 is the tom-tom's level and 0x74 the snare's
  // attack and decay. Chip is used because the hits above may have loaded these bytes already.
  EXPECT_EQ(Chip(0x30), 0x11);
  EXPECT_EQ(Chip(0x33), 0x11);
  EXPECT_EQ(Chip(0xC6), 0x0D);
  EXPECT_EQ(Chip(0x32), 0x1F);
  EXPECT_EQ(Chip(0x52), 0x11);
  EXPECT_EQ(Chip(0x34), 0x0F);
  EXPECT_EQ(Chip(0x74), 0x8B);
}

TEST_F(FmDriverTest, ProgramChangeOnASoundingDrumKeepsItsVelocity) {
  FmSetRhythmMode(1);
  FmProgramChange(13, 5);
  FmNoteOn(13, 48, 103);
  EXPECT_EQ(Chip(0x52), 0x11 + 10);  // tom-tom: program 5's modulator level, 103 is 10 steps down
  FmProgramChange(13, 6);
  // The top two bits of a level register are not part of the level and must survive the sum: 0xC5
  // is 0xC0 with level 5, and 5 + 10 = 15 gives 0xCF.
  EXPECT_EQ(Chip(0x52), 0xC5 + 10);  // program 6's, at the same velocity
  FmProgramChange(13, 10);  // a silent program ends the hit
  EXPECT_EQ(Chip(0xBD) & 0x04, 0);
  EXPECT_TRUE(FmSoundingNotes().empty());
}

TEST_F(FmDriverTest, SetUpCallsPutEveryChannelBackToProgramZero) {
  struct Reset {
    const char* what;
    // Lambdas without captures convert to this plain pointer, so the bank comes in as an argument,
    // which the calls that need no bank ignore.
    int (*call)(const FmInstrumentBank&);
  };
  const Reset resets[] = {
      {"FmInit", [](const FmInstrumentBank&) { return FmInit(0x220); }},
      {"FmSetInstrumentBank", [](const FmInstrumentBank& bank) { return FmSetInstrumentBank(bank); }},
      {"FmSetRhythmMode(1)", [](const FmInstrumentBank&) { return FmSetRhythmMode(1); }},
      {"FmSetRhythmMode(0)", [](const FmInstrumentBank&) { return FmSetRhythmMode(0); }},
  };
  for (const Reset& reset : resets) {
    // 1 + channel % 9 runs from 1 to 9 and is never 0, so a channel found at program 0 afterwards
    // was really reset.
    for (int channel = 0; channel < 16; ++channel) FmProgramChange(channel, 1 + channel % 9);
    ASSERT_EQ(reset.call(bank_), 0) << reset.what;
    for (int channel = 0; channel < 16; ++channel)
      EXPECT_EQ(FmChannelProgram(channel), 0) << reset.what << ", channel " << channel;
  }
  // FmInit also leaves percussion mode: all nine voices are melodic again.
  FmSetRhythmMode(1);
  FmInit(0x220);
  FmSetInstrumentBank(bank_);
  for (int note = 60; note < 69; ++note) FmNoteOn(0, note, 103);
  EXPECT_EQ(FmSoundingNotes().size(), 9u);
}

TEST_F(FmDriverTest, RhythmModeLeavesSixMelodicVoicesAndResetsPrograms) {
  FmProgramChange(0, 7);
  FmSetRhythmMode(1);
  EXPECT_EQ(FmChannelProgram(0), 0);
  // Eight notes for six voices: the last two each take over a voice, so the count stays at 6.
  for (int note = 60; note < 68; ++note) FmNoteOn(0, note, 103);
  const auto notes = FmSoundingNotes();
  EXPECT_EQ(notes.size(), 6u);
  for (const auto& n : notes) EXPECT_LT(n.voice, 6);
  FmSetRhythmMode(0);
  for (int note = 70; note < 80; ++note) FmNoteOn(1, note, 103);
  EXPECT_EQ(FmSoundingNotes().size(), 9u);
}

TEST_F(FmDriverTest, FullChipGivesUpTheOldestNoteOfTheBusiestChannel) {
  FmSetRhythmMode(1);
  FmNoteOn(1, 50, 103);  // a lone note on channel 1, the oldest of all
  // With the note on channel 1 this fills all six melodic voices, so the next note-on must take
  // one. Age alone would pick channel 1; channel 0 loses a note because it holds five.
  for (int note = 60; note < 65; ++note) FmNoteOn(0, note, 255);  // notes left ringing
  FmNoteOn(2, 70, 103);  // the chip is full: channel 0's oldest note (60) gives way
  auto notes = FmSoundingNotes();
  auto has = [&](int channel, int note) {
    return std::any_of(notes.begin(), notes.end(),
                       [&](const FmSoundingNote& n) { return n.channel == channel && n.note == note; });
  };
  EXPECT_TRUE(has(1, 50));
  EXPECT_TRUE(has(2, 70));
  EXPECT_FALSE(has(0, 60));
  EXPECT_TRUE(has(0, 61));
}

TEST_F(FmDriverTest, FreeVoiceReleasedLongestAgoIsTakenFirst) {
  FmNoteOn(0, 60, 103);
  FmNoteOn(1, 62, 103);
  // Read while the note still sounds, as released notes leave the list.
  const int first = FmSoundingNotes()[0].voice;
  FmNoteOff(0, 60, 0);
  FmNoteOff(1, 62, 0);
  FmNoteOn(2, 64, 103);  // voices never used count as released longest ago
  EXPECT_NE(FmSoundingNotes()[0].voice, first);
}

TEST_F(FmDriverTest, AllNotesOffSilencesEveryVoiceAndDrum) {
  FmSetRhythmMode(1);
  for (int ch = 0; ch < 3; ++ch) FmNoteOn(ch, 60 + ch, 103);
  FmNoteOn(11, 36, 255);
  Take();
  EXPECT_EQ(FmAllNotesOff(), 0);
  EXPECT_TRUE(FmSoundingNotes().empty());
  const auto last = Last(Take());
  // The drum's bit is gone but percussion mode itself stays on.
  EXPECT_EQ(last.at(0xBD), 0x20);
  for (int voice = 0; voice < 3; ++voice) EXPECT_EQ(last.at(0xB0 + voice) & 0x20, 0);
}

TEST_F(FmDriverTest, BadArgumentsChangeNothingAndReportFailure) {
  Take();
  // Each call breaks one limit: channels run from 0 to 15, notes from 0 to 127, velocities from 0
  // to 255 and programs from 0 to 127.
  EXPECT_EQ(FmNoteOn(16, 60, 103), -1);
  EXPECT_EQ(FmNoteOn(-1, 60, 103), -1);
  EXPECT_EQ(FmNoteOn(0, 128, 103), -1);
  EXPECT_EQ(FmNoteOn(0, 60, 256), -1);
  EXPECT_EQ(FmProgramChange(0, 128), -1);
  EXPECT_EQ(FmNoteOff(0, -1, 0), -1);
  EXPECT_TRUE(Take().empty());
}

TEST_F(FmDriverTest, CallMadeWhileAnotherRunsGetsMinusOne) {
  // A device that calls the driver from inside a register write, as a handler run in the middle
  // of an operation would.
  int nested = 0;
  M().io.Attach(0x240, 16, [](std::uint16_t) { return std::uint8_t{0xFF}; },
                [&](std::uint16_t, std::uint8_t) { nested = FmNoteOn(0, 61, 103); });
  // nested starts at 0, the success value, so -1 proves both that a write reached the device and
  // that the inner call was refused.
  FmInit(0x240);
  EXPECT_EQ(nested, -1);
}

TEST_F(FmDriverTest, CallLogRecordsArgumentsTimeAndResult) {
  Advance(2.0);
  FmNoteOn(2, 67, 103);
  FmNoteOn(20, 67, 103);
  const auto log = FmCallLog();
  // The refused call on channel 20 is logged too, with its result.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].op, FmOp::NoteOn);
  EXPECT_EQ(log[0].a, 2);
  EXPECT_EQ(log[0].b, 67);
  EXPECT_EQ(log[0].c, 103);
  EXPECT_EQ(log[0].result, 0);
  EXPECT_DOUBLE_EQ(log[0].time, Now());
  EXPECT_EQ(log[1].result, -1);
}

TEST(FmPitchTable, EveryNoteWithinTwoCentsOfEqualTemperament) {
  EXPECT_EQ(FmNotePitch(69).fnumber, 580);
  EXPECT_EQ(FmNotePitch(69).block, 4);
  for (int note = 0; note < 128; ++note) {
    const FmPitch pitch = FmNotePitch(note);
    ASSERT_LE(pitch.fnumber, 1023);
    ASSERT_LE(pitch.block, 7);
    const double wanted = 440.0 * std::exp2((note - 69) / 12.0);
    const double cents = 1200.0 * std::log2(FmPitchHertz(pitch) / wanted);
    // Notes above the chip's reach keep their pitch class whole octaves lower.
    const double octaves = std::round(cents / 1200.0);
    // The F-number is a whole number, so rounding can miss by half a step. At 580 that is about
    // 1.49 cents; at smaller F-numbers it is more.
    const double step = 1200.0 * std::log2(1.0 + 0.5 / pitch.fnumber);  // half an F-number
    EXPECT_NEAR(cents - 1200.0 * octaves, 0.0, step + 0.01) << note;
    // Low notes have no block below 0 to move to, so their F-numbers shrink. 580 in block 0 is
    // 27.5 Hz, so note 0 at 8.18 Hz needs about 172, where half a step is 5 cents.
    if (note >= 20 && note <= 114) {
      EXPECT_LT(std::fabs(cents), 1.8) << note;
    }
    // F-number 1023 in block 7 is about 6208 Hz, between note 114 at 5920 Hz and note 115 at 6272
    // Hz.
    EXPECT_EQ(octaves == 0.0, note <= 114) << note;
  }
}

}  // namespace
}  // namespace zavo::test

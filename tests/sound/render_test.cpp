/*
 * Plays notes and tones through the emulated sound card and speaker and measures the samples that
 * come out. Time is the machine's clock, moved by Advance and by PlayTone's waiting, so a test
 * notes Now() before a sound and later asks for the samples of that span. Loudness is judged by
 * Rms and pitch by autocorrelation, which lets the same limits hold for different synthesizer
 * cores. Only the core tests go through a WAV file; the others mostly read the samples directly.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "platform/fm.h"
#include "platform/speaker.h"
#include "sound/instrument_bank.h"
#include "tests/sound/sound_fixture.h"

namespace zavo::test {
namespace {

// The process id keeps test programs running at the same time from writing to the same file.
std::string TempWav(const char* name) {
  return (std::filesystem::temp_directory_path() /
          (std::string("zavo-") + name + "-" + std::to_string(::getpid()) + ".wav"))
      .string();
}

// The bank is loaded before the program change, so the channel's program is picked from a filled
// bank.
void SetUpFm(int channel, int program) {
  FmInit(0x220);
  FmInstrumentBank bank{};
  LoadInstrumentBank(bank);
  FmSetInstrumentBank(bank);
  FmProgramChange(channel, program);
}

class CoreTest : public SoundTest, public ::testing::WithParamInterface<const char*> {};

// The recording of program 7's A4 on every core: 440 Hz while it sounds, silence soon after
// FmAllNotesOff, and a WAV file whose header matches its data.
TEST_P(CoreTest, NoteOnRecordsAtItsPitchAndAllNotesOffSilences) {
  const std::string path = TempWav(GetParam());
  machine::sound::SoundConfig config;
  config.oplCore = GetParam();
  config.recordPath = path;
  Install(config);
  ASSERT_EQ(Sound().OplCoreName(), GetParam());
  SetUpFm(0, 7);
  const double start = Now();
  FmNoteOn(0, 69, 103);
  Advance(1.0);
  FmAllNotesOff();
  Advance(0.5);
  // Must come before the file is read, because the size checks below need the finished header.
  Sound().FinishRecording();

  const Wav wav = ReadWav(path);
  std::remove(path.c_str());
  ASSERT_TRUE(wav.ok);
  EXPECT_EQ(wav.rate, 48000);
  EXPECT_EQ(wav.channels, 1);
  EXPECT_EQ(wav.bits, 16);
  // The data follows a 44-byte header, and the RIFF size leaves out the first 8 bytes of the file.
  EXPECT_EQ(wav.dataSize, wav.fileSize - 44);
  EXPECT_EQ(wav.riffSize, wav.fileSize - 8);
  // 1.0 s of note and 0.5 s of silence give 72000 samples. This also shows that the set-up took
  // next to no clock time, so sample 0 can stand for `start` below.
  ASSERT_NEAR(wav.samples.size(), 1.5 * 48000, 2);

  const auto at = [&](double from, double to) {
    return std::vector<std::int16_t>(wav.samples.begin() + static_cast<long>((from - start) * 48000),
                                     wav.samples.begin() + static_cast<long>((to - start) * 48000));
  };
  // Leaves out the attack and the end of the note, so only the steady part is measured.
  const auto note = at(start + 0.2, start + 0.9);
  EXPECT_GT(Rms(note), 500.0);
  EXPECT_NEAR(PitchByAutocorrelation(note, 48000), 440.0, 1.0);
  // The note gets 0.1 s to die away after FmAllNotesOff at 1.0 s.
  EXPECT_LT(Rms(at(start + 1.1, start + 1.5)), 10.0);
}

INSTANTIATE_TEST_SUITE_P(Cores, CoreTest, ::testing::Values("mame", "nuked", "woody"));

TEST_F(SoundTest, NoteSoundsFromTheSampleOfItsCall) {
  SetUpFm(0, 0);  // program 0 attacks at once
  Advance(0.25);
  const double call = Now();
  FmNoteOn(0, 69, 255);
  Advance(0.1);
  const auto before = Samples(call - 0.1, call);
  // Only 5 ms, or 240 samples, so a note that started late would be too quiet here.
  const auto after = Samples(call, call + 0.005);
  EXPECT_LT(Rms(before), 1.0);
  EXPECT_GT(Rms(after), 100.0);
}

// LoadInstrumentBank fills records 0 to 9 and zeroes the rest, so program 10 is the first all-zero
// instrument.
TEST_F(SoundTest, ProgramTenIsSilent) {
  SetUpFm(0, 10);
  const double start = Now();
  FmNoteOn(0, 60, 255);
  Advance(0.5);
  EXPECT_LT(Rms(Samples(start, Now())), 1.0);
}

TEST_F(SoundTest, PlayToneRecordsOneSecondAtItsFrequency) {
  const double start = Now();
  // Lengths are in clock ticks at 18.2 a second, so this tone lasts one second.
  PlayTone(440, 18.2f);
  const auto sound = Samples(start, start + 1.5);
  std::size_t first = sound.size(), last = 0;
  for (std::size_t i = 0; i < sound.size(); ++i) {
    if (sound[i] != 0) {
      first = std::min(first, i);
      last = i;
    }
  }
  EXPECT_LE(first, 2u);
  EXPECT_NEAR(static_cast<double>(last - first) / 48000.0, 1.0, 0.003);
  // Samples 4800 to 43200 are the span from 0.1 to 0.9 s, clear of both edges.
  EXPECT_NEAR(PitchByAutocorrelation({sound.begin() + 4800, sound.begin() + 43200}, 48000), 440.0,
              0.5);
}

TEST_F(SoundTest, SilentFrequenciesRestForTheirLength) {
  for (int frequency : {0, 32767, 20}) {
    const double start = Now();
    PlayTone(frequency, 9.1f);
    // 9.1 ticks are 0.5 s. The clock reaches the end of the rest only because this second tone has
    // to wait for it.
    PlayTone(1000, 1.0f);  // waits for the rest to end
    EXPECT_NEAR(Now() - start, 0.5, 0.002) << frequency;
    EXPECT_EQ(Rms(Samples(start, start + 0.5)), 0.0) << frequency;
    Advance(0.2);
  }
}

TEST_F(SoundTest, HeldNoteOfShortTonesEqualsOneLongTone) {
  const double start = Now();
  PlayTone(523, 18.2f);
  const auto one = Samples(start, start + 1.2);
  // Lets the long tone end completely, so both versions start from silence.
  Advance(1.5);
  const double again = Now();
  // Twenty times 0.91 ticks is 18.2, the length of the single tone.
  for (int i = 0; i < 20; ++i) PlayTone(523, 0.91f);
  const auto many = Samples(again, again + 1.2);
  ASSERT_EQ(one.size(), many.size());
  // The whole held part; the last millisecond may fade a sample earlier or later, as twenty
  // tone lengths need not add up to the one long length to the last bit.
  int differing = 0;
  for (std::size_t i = 0; i < 47000; ++i) differing += std::abs(one[i] - many[i]) > 2;
  EXPECT_EQ(differing, 0);
}

TEST_F(SoundTest, ToneChangesAndEdgesHaveNoClicks) {
  const double start = Now();
  // Each part lasts 0.2 s, so the window of 0.9 s takes in a change of pitch, a fall into silence,
  // a fresh start and the final end.
  PlayTone(300, 3.64f);
  PlayTone(450, 3.64f);
  PlayTone(0, 3.64f);
  PlayTone(300, 3.64f);
  const auto sound = Samples(start, start + 0.9);
  // A square wave jumps by twice its height at each edge; anything well beyond that is a click.
  int biggest = 0;
  for (std::size_t i = 1; i < sound.size(); ++i)
    biggest = std::max(biggest, std::abs(sound[i] - sound[i - 1]));
  // A full swing is twice the speaker's height, and the factor 2.2 leaves a tenth on top of that.
  EXPECT_LE(biggest, static_cast<int>(2.2 * machine::sound::kSpeakerShare * 32767));
  // The first samples of a tone rise gently.
  EXPECT_LT(std::abs(sound[1]), 1000);
}

TEST_F(SoundTest, EveryVoiceAtFullLevelWithTheSpeakerDoesNotClip) {
  SetUpFm(0, 7);
  const double start = Now();
  // Nine notes from 48 to 104, spread over three channels, sound together with the speaker tone.
  for (int voice = 0; voice < 9; ++voice) FmNoteOn(voice % 3, 48 + 7 * voice, 255);
  PlayTone(200, 18.2f);
  Advance(1.0);
  const auto sound = Samples(start, start + 1.0);
  int peak = 0;
  for (std::int16_t v : sound) peak = std::max(peak, std::abs(static_cast<int>(v)));
  // A clipped sum would sit at 32767, so the peak has to stay below it. The loudness check after
  // it rules out passing by near silence.
  EXPECT_LT(peak, 32767);
  EXPECT_GT(Rms(sound), 1000.0);
}

TEST(SoundCores, UnknownNameFallsBackToTheDefault) {
  bool known = true;
  EXPECT_EQ(machine::sound::ChooseOplCore("ymf262", &known), "mame");
  EXPECT_FALSE(known);
  // An empty name means no choice was made, so it gives the default and still counts as known.
  EXPECT_EQ(machine::sound::ChooseOplCore("", &known), "mame");
  EXPECT_TRUE(known);
  EXPECT_EQ(machine::sound::ChooseOplCore("nuked", &known), "nuked");
  EXPECT_TRUE(known);
}

TEST_F(SoundTest, RecordingToAnUnwritablePlaceReportsWhy) {
  machine::sound::SoundConfig config;
  // The folder does not exist, so the file cannot be opened. The failure must show in RecordError
  // and leave playback working.
  config.recordPath = "/nonexistent-folder/x.wav";
  Install(config);
  EXPECT_FALSE(Sound().Recording());
  EXPECT_FALSE(Sound().RecordError().empty());
  PlayTone(440, 1.0f);  // and the sound still plays
  EXPECT_GT(Rms(Samples(Now(), Now() + 0.05)), 100.0);
}

}  // namespace
}  // namespace zavo::test

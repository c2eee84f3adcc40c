// Ways a note could be left ringing for good, heard in the rendered sound.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "platform/fm.h"
#include "sound/instrument_bank.h"
#include "tests/sound/sound_fixture.h"

namespace zavo::test {
namespace {

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct Stop {
  const char* name;
  std::function<void()> calls;  // made while program 7's A4 sounds on channel 0
};

const Stop kStops[] = {
    {"FmInitAgain", [] { FmInit(0x220); }},
    {"AllNotesOffThenFmInitAtOnce", [] { FmAllNotesOff(); FmInit(0x220); }},
    {"NoteOffThenFmInitAtOnce", [] { FmNoteOff(0, 69, 0); FmInit(0x220); }},
    {"SilentProgramThenNoteOff", [] { FmProgramChange(0, 10); FmNoteOff(0, 69, 0); }},
    {"SilentProgramWhileHeld", [] { FmProgramChange(0, 11); }},
    {"NoteOnInSilentProgramAfterRelease",
     [] { FmNoteOff(0, 69, 0); FmProgramChange(0, 10); FmNoteOn(0, 69, 103); }},
};

// GoogleTest finds this by argument lookup and prints the name for a failing case instead of the
// struct's bytes.
void PrintTo(const Stop& stop, std::ostream* out) { *out << stop.name; }

class FmSilenceTest : public SoundTest, public ::testing::WithParamInterface<Stop> {};

TEST_P(FmSilenceTest, NoteFadesOut) {
  FmInit(0x220);
  FmInstrumentBank bank{};
  LoadInstrumentBank(bank);
  FmSetInstrumentBank(bank);
  FmProgramChange(0, 7);
  FmNoteOn(0, 69, 103);
  Advance(0.5);
  const double sounding = Now();
  // Proves the note was heard; otherwise a driver that never made a sound would pass the silence
  // check.
  ASSERT_GT(Rms(Samples(sounding - 0.2, sounding)), 500.0);
  GetParam().calls();
  Advance(1.0);
  // Leaves the release half a second to die away, then measures the next half second, which ends
  // where Advance stopped.
  EXPECT_LT(Rms(Samples(sounding + 0.5, sounding + 1.0)), 10.0);
}

INSTANTIATE_TEST_SUITE_P(Stops, FmSilenceTest, ::testing::ValuesIn(kStops),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zavo::test

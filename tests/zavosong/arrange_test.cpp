/*
 * Feeds small hand-made tunes to Arrange and checks the voices, octave shift, warnings and errors
 * that come out. Part and MakeTune build the input with times in pulses, and MustArrange and
 * MustFail run it and hand back the result or the error text. Expected durations are in song
 * units, 24 to the quarter unless the options say otherwise, so 20 pulses make one unit. Voice 0
 * is the melody, and the accompaniment in the other voices follows its octave shift and is cut to
 * its span. The text that picks parts for the voices and the set of playable keys are tested on
 * their own at the end.
 */
#include "tools/zavosong/arrange.h"

#include <gtest/gtest.h>

#include <numeric>

namespace zavo::zavosong {
namespace {

constexpr int kQ = 480;  // pulses to a quarter note, as abc2midi writes them

// Each note is its key, its start and its end, both times in pulses from the start of the tune.
// Channels count from 1, so the drums are on 10.
TunePart Part(int track, int channel, std::vector<TuneNote> notes) {
  TunePart part;
  part.track = track;
  part.channel = channel;
  part.notes = std::move(notes);
  return part;
}

Tune MakeTune(std::vector<TunePart> parts) {
  Tune tune;
  tune.pulsesPerQuarter = kQ;
  tune.parts = std::move(parts);
  return tune;
}

// EXPECT is used because ASSERT cannot return from a function that has a result. After a failure
// the caller goes on with whatever Arrange left in it.
Arrangement MustArrange(const Tune& tune, const ArrangeOptions& options = {}) {
  Arrangement result;
  std::string error;
  EXPECT_TRUE(Arrange(tune, options, result, error)) << error;
  return result;
}

std::string MustFail(const Tune& tune, const ArrangeOptions& options = {}) {
  Arrangement result;
  std::string error;
  EXPECT_FALSE(Arrange(tune, options, result, error));
  return error;
}

// The 0L start value makes the sum a long; with a plain 0 accumulate would add up in int.
long Total(const VoiceList& voice) {
  return std::accumulate(voice.begin(), voice.end(), 0L,
                         [](long sum, const VoiceEvent& e) { return sum + e.duration; });
}

TEST(QuantizeToGrid, RoundsToMultiplesOfFourUnits) {
  struct Case {
    long pulses;
    int unitsPerQuarter;
    long units;
  };
  // 120 pulses at 24 to the quarter are 6 units, halfway between 4 and 8, and go up to 8. At 32 to
  // the quarter they are exactly 8. 470 pulses are 23.5 units and give 24, while 10 are half a
  // unit and give 0.
  const Case cases[] = {
      {0, 24, 0},    {480, 24, 24}, {240, 24, 12},  {481, 24, 24},  // a note-on one tick late
      {470, 24, 24}, {10, 24, 0},                                   // chord notes staggered
      {120, 24, 8},  {80, 24, 4},   {160, 24, 8},   {480, 32, 32},  {120, 32, 8},
  };
  for (const Case& c : cases)
    EXPECT_EQ(QuantizeToGrid(c.pulses, kQ, c.unitsPerQuarter), c.units)
        << c.pulses << " pulses at " << c.unitsPerQuarter;
}

TEST(Arrange, MelodyRestsLengthenTheNoteBeforeAndAccompanimentRestsAreNoteZero) {
  // Melody: C4 quarter, quarter rest, D4 quarter. Bass: a rest, then G2 for two quarters.
  const Tune tune = MakeTune({Part(1, 1, {{60, 0, 480}, {62, 960, 1440}}),
                              Part(2, 2, {{43, 480, 1440}})});
  const Arrangement a = MustArrange(tune);
  // The C4 gets its own 24 units and the 24 of the rest. The bass has no earlier note to lengthen,
  // so its rest becomes a step with note 0.
  EXPECT_EQ(a.song.voices[0], (VoiceList{{60, 48}, {62, 24}}));
  EXPECT_EQ(a.song.voices[1], (VoiceList{{0, 24}, {43, 48}}));
  EXPECT_TRUE(a.song.voices[2].empty());
}

TEST(Arrange, EveryDurationIsAMultipleOfFourAndAtLeastFour) {
  // Odd lengths, a very short note and a note-on one tick late.
  const Tune tune = MakeTune({Part(1, 1, {{60, 0, 130}, {62, 131, 160}, {64, 170, 700},
                                          {65, 701, 733}})});
  // The starts 131 and 170 are 6.55 and 8.5 units and both round to 8, and the last note rounds to
  // 36 at both ends. Rounding alone would leave notes without length, so the test asks for at
  // least one grid step in each event but not for a number of events.
  const Arrangement a = MustArrange(tune);
  ASSERT_FALSE(a.song.voices[0].empty());
  for (const VoiceEvent& e : a.song.voices[0]) {
    EXPECT_EQ(e.duration % 4, 0);
    EXPECT_GE(e.duration, 4);
  }
}

TEST(Arrange, MovesTheMelodyByOctavesOntoTheKeyboard) {
  struct Case {
    int low, high;  // the melody's notes
    int shift;      // expected octave shift in semitones
  };
  // 96-100 would also fit at -12 and -24, yet the expected shift takes it to 60-64. 84-98 goes to
  // 60-74 rather than 72-86. 54-88 touches both ends of the keyboard, so 0 is its one possible
  // shift.
  const Case cases[] = {
      {60, 72, 0},    // already in the middle
      {36, 48, 24},   // two octaves low
      {96, 100, -36}, // far too high
      {54, 88, 0},    // the whole keyboard
      {84, 98, -24},  // one and two octaves down both fit: the one nearer the middle wins
  };
  for (const Case& c : cases) {
    const Tune tune = MakeTune({Part(1, 1, {{c.low, 0, 480}, {c.high, 480, 960}})});
    const Arrangement a = MustArrange(tune);
    EXPECT_EQ(a.octaveShift, c.shift) << c.low << "-" << c.high;
    for (const VoiceEvent& e : a.song.voices[0]) {
      EXPECT_GE(e.note, kLowestKey);
      EXPECT_LE(e.note, kHighestKey);
    }
  }
}

TEST(Arrange, PrefersAnOctaveWhereEveryMelodyNoteHasAKey) {
  // G#4 A#4 fit as they are (68 and 70 have keys); an octave up they would not (80, 82).
  const Tune tune = MakeTune({Part(1, 1, {{68, 0, 480}, {70, 480, 960}})});
  const Arrangement a = MustArrange(tune);
  EXPECT_EQ(a.octaveShift, 0);
  EXPECT_TRUE(a.warnings.empty());
  // A melody that needs G#5 whatever the octave is kept, with a warning.
  const Tune high = MakeTune({Part(1, 1, {{60, 0, 480}, {80, 480, 960}, {88, 960, 1440}})});
  // 60 to 88 fits at no other octave: one down puts the 60 at 48, below the lowest key 54, and one
  // up puts the 88 at 100. The 80 therefore stays where it has no key, and the tune is still
  // accepted.
  const Arrangement b = MustArrange(high);
  ASSERT_EQ(b.warnings.size(), 1u);
  EXPECT_NE(b.warnings[0].find("G#5"), std::string::npos);
}

TEST(Arrange, AccompanimentMovesWithTheMelodyAndStaysAudible) {
  const Tune tune =
      MakeTune({Part(1, 1, {{36, 0, 480}, {48, 480, 960}}), Part(2, 2, {{12, 0, 960}})});
  const Arrangement a = MustArrange(tune);
  ASSERT_EQ(a.octaveShift, 24);
  // 12 + 24 = 36: moved with the melody; a note of 23 or less would be silent on the FM chip.
  EXPECT_EQ(a.song.voices[1], (VoiceList{{36, 48}}));
  const Tune low = MakeTune({Part(1, 1, {{60, 0, 960}}), Part(2, 2, {{10, 0, 960}})});
  // Only the lower limit is checked, so the octave that a bass note of 10 ends up in is left open.
  EXPECT_GE(MustArrange(low).song.voices[1][0].note, 24);
}

TEST(Arrange, ChordsKeepTheTopNoteInTheMelodyAndTheLowestInTheBass) {
  // The first three notes start at 0, 10 and 20 pulses, at most one unit apart, so they round to
  // the same step. The highest comes second and the lowest third, so taking the first note of the
  // chord would fail for every voice.
  const std::vector<TuneNote> chord{{64, 0, 480}, {67, 10, 480}, {60, 20, 480}, {62, 480, 960}};
  const Tune tune = MakeTune({Part(1, 1, chord), Part(2, 2, chord), Part(3, 3, chord)});
  const Arrangement a = MustArrange(tune);
  EXPECT_EQ(a.song.voices[0][0].note, 67);
  EXPECT_EQ(a.song.voices[1][0].note, 60);
  EXPECT_EQ(a.song.voices[2][0].note, 67);
}

// The first note is written 48 units long but the second starts at 24, so it keeps just 24.
TEST(Arrange, OverlappingMelodyNotesEndWhereTheNextBegins) {
  const Tune tune = MakeTune({Part(1, 1, {{60, 0, 960}, {62, 480, 960}})});
  EXPECT_EQ(MustArrange(tune).song.voices[0], (VoiceList{{60, 24}, {62, 24}}));
}

TEST(Arrange, AccompanimentIsCutToTheMelody) {
  // The bass starts a bar before the melody and goes on after it.
  const Tune tune = MakeTune({Part(1, 1, {{64, 1920, 2400}, {65, 2400, 2880}}),
                              Part(2, 2, {{36, 0, 1920}, {40, 1920, 3840}, {43, 3840, 4800}})});
  // The melody runs from 1920 to 2880, and 1920 becomes time 0. The bass note 36 ends there and 43
  // starts after 2880, so both go. 40 lasts 96 units and is cut to 48.
  const Arrangement a = MustArrange(tune);
  EXPECT_EQ(a.song.voices[0], (VoiceList{{64, 24}, {65, 24}}));
  EXPECT_EQ(a.song.voices[1], (VoiceList{{40, 48}}));
  EXPECT_FALSE(a.warnings.empty());
}

TEST(Arrange, BusyAccompanimentIsMergedToTheMelodysNumberOfSteps) {
  // Two melody notes of a whole bar each against eight eighth notes.
  std::vector<TuneNote> bass;
  // Each note is 10 units long with 2 of silence after it. The end lies halfway between two grid
  // points and rounds up to the next start, so no rests appear and the eight notes fill 12 units
  // each.
  for (int i = 0; i < 8; ++i) bass.push_back({36 + i, 240L * i, 240L * i + 200});
  const Tune tune = MakeTune({Part(1, 1, {{64, 0, 1920}, {65, 1920, 3840}}), Part(2, 2, bass)});
  const Arrangement a = MustArrange(tune);
  const VoiceList& v2 = a.song.voices[1];
  EXPECT_LE(v2.size(), a.song.voices[0].size());
  EXPECT_LE(Total(v2), Total(a.song.voices[0]));
  EXPECT_EQ(Total(v2), 8 * 12);  // nothing of its length lost
  for (const VoiceEvent& e : v2) EXPECT_EQ(e.duration % 4, 0);
}

TEST(Arrange, RefusesWhatDoesNotFit) {
  struct Case {
    const char* what;
    Tune tune;
    int unitsPerQuarter;
    const char* message;
  };
  std::vector<TuneNote> many;
  for (int i = 0; i < 200; ++i) many.push_back({60 + i % 12, 480L * i, 480L * i + 480});
  // At 96 units to the quarter, 820 pulses are 164 units and 840 are 168: 199 notes of 164
  // units end at 32636, of 168 units at 33432.
  std::vector<TuneNote> fits, tooLong;
  for (int i = 0; i < 199; ++i) {
    fits.push_back({60 + i % 12, 820L * i, 820L * i + 820});
    tooLong.push_back({60 + i % 12, 840L * i, 840L * i + 840});
  }
  // The 200 notes last just 4800 units, so their number alone is what is refused. 50 to 90 spans
  // 40 semitones where the keyboard has 34. 60 to 89 spans 29, but it ends one above the top key
  // as written and starts at 48 an octave down.
  const Case cases[] = {
      {"200 melody notes", MakeTune({Part(1, 1, many)}), 24, "199"},
      {"a span wider than the keyboard", MakeTune({Part(1, 1, {{50, 0, 480}, {90, 480, 960}})}),
       24, "semitones"},
      {"a span that no octave fits",
       MakeTune({Part(1, 1, {{60, 0, 480}, {89, 480, 960}})}), 24, "transpose"},
      {"an end time past 32767", MakeTune({Part(1, 1, tooLong)}), 96, "32767"},
      {"only drums", MakeTune({Part(1, 10, {{36, 0, 480}})}), 24, "melody"},
  };
  for (const Case& c : cases) {
    ArrangeOptions options;
    options.unitsPerQuarter = c.unitsPerQuarter;
    const std::string error = MustFail(c.tune, options);
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
  }
  // The longest tune accepted here has 199 notes, the full number, and ends 131 units short of
  // 32767.
  ArrangeOptions options;
  options.unitsPerQuarter = 96;
  const Arrangement longest = MustArrange(MakeTune({Part(1, 1, fits)}), options);
  EXPECT_EQ(longest.song.voices[0].size(), 199u);
  EXPECT_EQ(Total(longest.song.voices[0]), 32636);
}

TEST(Arrange, DefaultVoicesFollowThePartsAndLeaveOutTheDrums) {
  const Tune tune = MakeTune({Part(1, 10, {{36, 0, 480}}), Part(2, 1, {{60, 0, 480}}),
                              Part(3, 2, {{48, 0, 480}}), Part(3, 3, {{55, 0, 480}})});
  const Arrangement a = MustArrange(tune);
  // partsUsed holds part numbers, counted from 1 through the whole tune with the drums included.
  // The drums are part 1, so the melody is part 2, and the two parts on track 3 are numbers 3 and
  // 4.
  EXPECT_EQ(a.partsUsed[0], (std::vector<int>{2}));
  EXPECT_EQ(a.partsUsed[1], (std::vector<int>{3}));
  EXPECT_EQ(a.partsUsed[2], (std::vector<int>{4}));
  EXPECT_TRUE(a.partsUsed[3].empty());
}

TEST(Arrange, NamedPartsTracksAndChannels) {
  const Tune tune = MakeTune({Part(1, 1, {{48, 0, 480}}), Part(2, 2, {{60, 0, 480}}),
                              Part(2, 3, {{64, 0, 480}}), Part(3, 4, {{55, 0, 480}})});
  // "c2" is the part on channel 2 and "1" the first part. choice[3] is left unset, so it takes a
  // part by default, while "none" keeps its voice empty.
  ArrangeOptions options;
  ASSERT_TRUE(ParsePartChoice("c2", options.choice[0]));
  ASSERT_TRUE(ParsePartChoice("1", options.choice[1]));
  ASSERT_TRUE(ParsePartChoice("none", options.choice[2]));
  const Arrangement a = MustArrange(tune, options);
  EXPECT_EQ(a.song.voices[0][0].note, 60);
  EXPECT_EQ(a.song.voices[1][0].note, 48);
  EXPECT_TRUE(a.song.voices[2].empty());
  EXPECT_EQ(a.partsUsed[3], (std::vector<int>{3}));  // the first part not named

  // Both texts parse, since ParsePartChoice sees no tune. It is Arrange that finds no part 9 and
  // no track 7.
  ASSERT_TRUE(ParsePartChoice("9", options.choice[0]));
  EXPECT_NE(MustFail(tune, options).find("no part 9"), std::string::npos);
  ASSERT_TRUE(ParsePartChoice("t7", options.choice[0]));
  EXPECT_NE(MustFail(tune, options).find("matches"), std::string::npos);
}

TEST(ParsePartChoice, AcceptsListsTracksChannelsAndNone) {
  struct Case {
    const char* text;
    bool ok;
    std::vector<int> parts, tracks, channels;
  };
  // A list may mix the kinds, and each number goes to its own vector: "c10,1" gives channel 10 and
  // part 1. Numbers start at 1, a prefix needs a number after it, and a comma at the end is
  // accepted.
  const Case cases[] = {
      {"2", true, {2}, {}, {}},        {"1,3", true, {1, 3}, {}, {}},
      {"t2", true, {}, {2}, {}},       {"c10,1", true, {1}, {}, {10}},
      {"", false, {}, {}, {}},         {"0", false, {}, {}, {}},
      {"x", false, {}, {}, {}},        {"t", false, {}, {}, {}},
      {"2,", true, {2}, {}, {}},       {"-1", false, {}, {}, {}},
      {"99999999", false, {}, {}, {}},
  };
  for (const Case& c : cases) {
    PartChoice choice;
    EXPECT_EQ(ParsePartChoice(c.text, choice), c.ok) << c.text;
    // What a refused text leaves in choice is not checked, so callers should not rely on it.
    if (!c.ok) continue;
    EXPECT_EQ(choice.parts, c.parts) << c.text;
    EXPECT_EQ(choice.tracks, c.tracks) << c.text;
    EXPECT_EQ(choice.channels, c.channels) << c.text;
  }
  PartChoice none;
  ASSERT_TRUE(ParsePartChoice("none", none));
  EXPECT_TRUE(none.none);
}

// The keys run from 54 to 88. The four without a label are the topmost black ones, G#5, A#5, C#6
// and D#6. The loop goes past both ends, so notes off the keyboard are checked as well.
TEST(HasKeyLabel, TheKeyboardsGapsAndEdges) {
  for (int note = 40; note <= 100; ++note) {
    const bool expected = note >= 54 && note <= 88 && note != 80 && note != 82 && note != 85 &&
                          note != 87;
    EXPECT_EQ(HasKeyLabel(note), expected) << note;
  }
}

}  // namespace
}  // namespace zavo::zavosong

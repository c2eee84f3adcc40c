/*
 * Ties together two tables that must agree: the map from typed keys to notes, and the song table
 * that gives a note its frequency and key label. KeyToNote is checked with keys it knows, where it
 * sets note, frequency and name, and with keys it does not know, where it must leave the three
 * arguments alone. The song-table tests then go the other way, feeding each label back through
 * KeyToNote and comparing pitches. Changing a note in one table without the other makes these
 * tests fail.
 */
#include "music/keyboard_note_map.h"

#include <gtest/gtest.h>

#include <string>

#include "music/song_note_table.h"
#include "platform/keyboard.h"

namespace zavo {
namespace {

struct KeyCase {
  std::string key;
  int note;
  float frequency;
  const char* name;
};

class KeyToNoteMapped : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyToNoteMapped, SetsAllThree) {
  const KeyCase& c = GetParam();
  // Start values that no case expects, so an argument KeyToNote fails to write is noticed.
  std::int16_t note = -1;
  float frequency = -1.0f;
  std::string name = "old";
  KeyToNote(c.key, note, frequency, name);
  EXPECT_EQ(note, c.note);
  // Exact comparison is sound here because whole numbers of this size have an exact float form.
  EXPECT_EQ(frequency, c.frequency);
  EXPECT_EQ(name, c.name);
}

// Letters work in both cases, and so do the shifted forms of punctuation keys such as ';' and ':'.
// Several keys may share a note: z and the apostrophe both give 72, x and Enter both give 74.
// Space is the rest, note 0 with frequency 32767. The name for '-' is spelled "f+/fis+", unlike
// the "f+/fa+" of the other F sharps, and is compared literally.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyToNoteMapped,
    ::testing::Values(KeyCase{"a", 55, 196, "g/sol"}, KeyCase{"A", 55, 196, "g/sol"},
                      KeyCase{"s", 57, 220, "a/la"}, KeyCase{"D", 59, 247, "b/si"},
                      KeyCase{"f", 60, 262, "c/do"}, KeyCase{"g", 62, 294, "d/re"},
                      KeyCase{"H", 64, 330, "e/mi"}, KeyCase{"j", 65, 350, "f/fa"},
                      KeyCase{"k", 67, 392, "g/sol"}, KeyCase{"L", 69, 440, "a/la"},
                      KeyCase{";", 71, 494, "b/si"}, KeyCase{":", 71, 494, "b/si"},
                      KeyCase{"'", 72, 523, "c/do"}, KeyCase{"\"", 72, 523, "c/do"},
                      KeyCase{"Q", 54, 185, "f+/fa+"}, KeyCase{"w", 56, 208, "g+/sol+"},
                      KeyCase{"e", 58, 232, "a+/la+"}, KeyCase{"t", 61, 277, "c+/do+"},
                      KeyCase{"Y", 63, 311, "d+/re+"}, KeyCase{"i", 66, 370, "f+/fa+"},
                      KeyCase{"o", 68, 415, "g+/sol+"}, KeyCase{"P", 70, 466, "a+/la+"},
                      KeyCase{"]", 73, 554, "c+/do+"}, KeyCase{"=", 75, 622, "d+/re+"},
                      KeyCase{"-", 78, 740, "f+/fis+"}, KeyCase{"z", 72, 523, "c/do"},
                      KeyCase{"Z", 72, 523, "c/do"}, KeyCase{"x", 74, 587, "d/re"},
                      KeyCase{"c", 76, 660, "e/mi"}, KeyCase{"V", 77, 698, "f/fa"},
                      KeyCase{"b", 79, 784, "g/sol"}, KeyCase{"n", 81, 880, "a/la"},
                      KeyCase{"M", 83, 988, "b/si"}, KeyCase{",", 84, 1047, "c/do"},
                      KeyCase{"<", 84, 1047, "c/do"}, KeyCase{">", 86, 1175, "d/re"},
                      KeyCase{"/", 88, 1319, "e/mi"}, KeyCase{"?", 88, 1319, "e/mi"},
                      KeyCase{" ", 0, 32767, "rest"}, KeyCase{"\r", 74, 587, "d/re"}));

class KeyToNoteUnmapped : public ::testing::TestWithParam<std::string> {};

// An unknown key repeats the previous note: nothing the caller passed in may change.
TEST_P(KeyToNoteUnmapped, LeavesAllThreeAsPassed) {
  // These are the values of a real note, as they would stand after pressing 'k'.
  std::int16_t note = 67;
  float frequency = 392.0f;
  std::string name = "g/sol";
  KeyToNote(GetParam(), note, frequency, name);
  EXPECT_EQ(note, 67);
  EXPECT_EQ(frequency, 392.0f);
  EXPECT_EQ(name, "g/sol");
}

// Near misses matter most here. "aa" and "a " begin with a mapped key but are longer; a zero byte
// followed by ';' is F1 and must not count as ';'; the byte 0xE4 is negative where char is signed,
// which would upset a table lookup by character.
INSTANTIATE_TEST_SUITE_P(Keys, KeyToNoteUnmapped,
                         ::testing::Values("r", "R", "u", "[", "{", "1", "7", "0", "}", "+", "_",
                                           "", "\x1b", "\n", "\t", "aa", "a ", kKeyUp, kKeyLeft,
                                           std::string{'\0', ';'}, std::string(1, '\0'),
                                           std::string("\xe4", 1)));

// The label a song shows for a note must be a key that plays that very note, at the same pitch.
TEST(SongNoteTable, EveryKeyLabelPlaysItsOwnNote) {
  for (int note = kLowestKeyboardNote; note <= kHighestKeyboardNote; ++note) {
    const SongNoteEntry* entry = FindSongNote(note);
    ASSERT_NE(entry, nullptr) << note;
    // Some notes have no key on the keyboard, so there is no label to play back.
    if (entry->keyLabel == '\0') continue;
    // Zero lies outside the song table, so a label that KeyToNote does not know leaves a value
    // that cannot match.
    std::int16_t played = 0;
    float frequency = 0.0f;
    std::string name;
    KeyToNote(std::string(1, entry->keyLabel), played, frequency, name);
    EXPECT_EQ(played, note) << "label " << entry->keyLabel;
    EXPECT_EQ(frequency, entry->frequency) << "label " << entry->keyLabel;
  }
}

TEST(SongNoteTable, NotesWithoutKeyAndOutsideTheKeyboard) {
  // These four sharps have a pitch in the table but no key, which is why an entry must exist even
  // though its label is empty.
  for (int note : {80, 82, 85, 87}) {
    ASSERT_NE(FindSongNote(note), nullptr);
    EXPECT_EQ(FindSongNote(note)->keyLabel, '\0') << note;
  }
  EXPECT_EQ(FindSongNote(80)->frequency, 830);
  EXPECT_EQ(FindSongNote(82)->frequency, 932);
  EXPECT_EQ(FindSongNote(85)->frequency, 1108);
  EXPECT_EQ(FindSongNote(87)->frequency, 1244);
  // 53 and 89 sit directly outside the range 54 to 88. The others check that negative and very
  // large notes are turned away before they can be used as an index.
  for (int note : {-1, 0, 53, 89, 127, 32767}) EXPECT_EQ(FindSongNote(note), nullptr) << note;
}

TEST(SongNoteTable, FrequenciesMatchTheKeyboardMap) {
  for (const KeyboardNoteRow& row : KeyboardNoteMap) {
    // The rest has note 0, for which the song table has no entry.
    if (row.note == 0) continue;
    const SongNoteEntry* entry = FindSongNote(row.note);
    ASSERT_NE(entry, nullptr) << row.name;
    EXPECT_EQ(entry->frequency, row.frequency) << row.note;
  }
}

// Pitch sanity: each semitone up raises the frequency by about 2^(1/12), so no entry is typed
// into the wrong place.
TEST(SongNoteTable, RisesBySemitones) {
  // Starts one above the lowest note because each step compares with the note below.
  for (int note = kLowestKeyboardNote + 1; note <= kHighestKeyboardNote; ++note) {
    const double ratio = double(FindSongNote(note)->frequency) / FindSongNote(note - 1)->frequency;
    // The frequencies are rounded to whole numbers, so ratios wander a little: 350 / 330 is 1.0606
    // and 370 / 350 is 1.0571. The tolerance allows that, yet a skipped semitone, with a ratio
    // near 1.12, fails.
    EXPECT_NEAR(ratio, 1.0595, 0.012) << note;
  }
}

}  // namespace
}  // namespace zavo

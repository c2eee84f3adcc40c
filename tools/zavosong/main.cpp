// zavosong: imports a MIDI file or an ABC tune into a song file of the game.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/zavosong/abc_import.h"
#include "tools/zavosong/arrange.h"
#include "tools/zavosong/midi_import.h"
#include "tools/zavosong/preview.h"
#include "tools/zavosong/song_records.h"

namespace zs = zavo::zavosong;

namespace {

constexpr const char* kHelp = R"(Usage:
  zavosong [options] INPUT OUTPUT.ZAV   import a tune into a song file
  zavosong --list INPUT                 list the parts (tracks and channels) of a tune
  zavosong --show SONG.ZAV              print the notes of a song file
  zavosong --preview SONG.ZAV OUT.wav   render a song file to sound for listening

INPUT is a Standard MIDI File (.mid) or an ABC tune (.abc, converted with abc2midi).
OUTPUT is named after the song: at most 8 letters or digits and the extension .ZAV,
for example OLDMCDON.ZAV; put it beside the game to find it in the song chooser.

The song has four voices: voice 1 the melody that MEMORIZE and TEST teach, voices 2 and 3
the accompaniment that the sound card plays (a bass line and a harmony voice), voice 4 a
spare part that no mode plays. By default the parts of the tune go to the voices in the
order --list shows them (the drum channel 10 left out).

Options:
  --voice1 PARTS ... --voice4 PARTS
                 the parts of a voice: part numbers from --list ("2" or "1,3"),
                 a whole track ("t2"), a channel ("c4"), or "none" for an empty voice
  --quarter N    song time units to a quarter note (default 24, about 100 quarter notes
                 a minute at the game's start-up tempo); every duration is rounded to a
                 multiple of 4 units
  --transpose N  move the tune by N semitones (-24 to 24) before the melody is moved
                 by octaves onto the keyboard
  --tune N       the ABC tune with the reference number X:N (default: the first)
  --tick S       with --preview: seconds per 4 time units (default 0.1, as at start-up)
  --quiet        print only problems
  --help         this text

The melody is moved by whole octaves into the keyboard's range, notes 54 to 88 (F#3 to E6),
when it is not there already or when another octave gives more of its notes a key; the
other voices move with it. A rest in the melody lengthens the note before it (a
melody note 0 would end the song); in the other voices a rest is note 0. Chords keep their
highest note, in voice 2 their lowest. A voice with more steps than the melody has its
shortest steps merged into their neighbours.

zavosong refuses, and writes nothing, when the melody has more than 199 notes, cannot be
moved onto the keyboard, or the song would last past 32767 time units.
)";

// Returns 1, so a caller can report the problem and end with the exit code in one statement. The
// message goes to stderr, which keeps it out of a listing that is redirected from stdout.
int Fail(const std::string& message) {
  std::fprintf(stderr, "zavosong: %s\n", message.c_str());
  return 1;
}

// Changes only the letters A to Z, whatever the locale, so the other bytes of a name pass through
// as they are. The text is taken by value; the caller's string keeps its case.
std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// The extension decides first, and the contents are looked at only when the extension is unknown.
// A file named .mid that holds something else is therefore not tried as ABC but fails in
// ReadMidiFile. tuneNumber matters only on the ABC paths; for a MIDI file it is ignored without a
// message.
bool ReadTune(const std::filesystem::path& input, int tuneNumber, zs::Tune& tune,
              std::string& error) {
  const std::string extension = Lower(input.extension().string());
  if (extension == ".abc") return zs::ReadAbcFile(input, tuneNumber, tune, error);
  if (extension == ".mid" || extension == ".midi" || extension == ".smf" || extension == ".kar")
    return zs::ReadMidiFile(input, tune, error);
  // Anything else: a MIDI file starts with "MThd", else try it as ABC text.
  std::ifstream in(input, std::ios::binary);
  if (!in) {
    error = "cannot open " + input.string();
    return false;
  }
  char head[4] = {};
  in.read(head, 4);
  // A file shorter than four bytes fails the count check and is tried as ABC.
  if (in.gcount() == 4 && std::memcmp(head, "MThd", 4) == 0)
    return zs::ReadMidiFile(input, tune, error);
  return zs::ReadAbcFile(input, tuneNumber, tune, error);
}

// A name the game can list and show: 1 to 8 letters, digits, "-" or "_", then ".ZAV".
bool SongFileName(const std::filesystem::path& output, std::string& error) {
  // Looks only at the last part of the path, so a directory in front may have any name. The
  // comparison ignores case: "song.zav" passes as well.
  if (Lower(output.extension().string()) != ".zav") {
    error = "the song file must have the extension .ZAV (for example OLDMCDON.ZAV)";
    return false;
  }
  const std::string stem = output.stem().string();
  if (stem.empty() || stem.size() > 8) {
    error = "the song's name \"" + stem + "\" must have 1 to 8 characters";
    return false;
  }
  // stem() takes off only the last extension, so "MY.SONG.ZAV" arrives here as "MY.SONG" and is
  // refused for its dot. The ranges are spelled out so that the locale cannot let other letters
  // in.
  for (char c : stem) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                    c == '-' || c == '_';
    if (!ok) {
      error = "the song's name \"" + stem + "\" may hold only letters, digits, - and _";
      return false;
    }
  }
  return true;
}

// Accepts a decimal number only if it fills the whole text and lies in low to high, both included;
// on failure value keeps what it had. "12x" fails because end stops at the x, and an empty text
// because end never moves. A number too large for long needs no errno check: strtol returns the
// largest or smallest long, which the range test refuses.
bool ParseNumber(const char* text, int low, int high, int& value) {
  char* end = nullptr;
  const long parsed = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || parsed < low || parsed > high) return false;
  value = static_cast<int>(parsed);
  return true;
}

int List(const zs::Tune& tune) {
  std::printf("%d pulses to a quarter note, %.0f quarter notes a minute\n", tune.pulsesPerQuarter,
              tune.quartersPerMinute);
  std::printf("part  track  channel  notes  range      name\n");
  for (std::size_t p = 0; p < tune.parts.size(); ++p) {
    const zs::TunePart& part = tune.parts[p];
    // The two start at opposite ends of the MIDI range, so the first note pulls both in: notes 60
    // and 64 end as low 60 and high 64, printed as C4-E4.
    int low = 127, high = 0;
    for (const zs::TuneNote& n : part.notes) {
      low = std::min(low, n.note);
      high = std::max(high, n.note);
    }
    const std::string range = zs::NoteName(low) + "-" + zs::NoteName(high);
    // The number shown is the index plus one, because --voice1 to --voice4 take part numbers
    // counted from 1.
    std::printf("%4zu  %5d  %7d  %5zu  %-9s  %s%s\n", p + 1, part.track, part.channel,
                part.notes.size(), range.c_str(), part.name.c_str(),
                part.channel == 10 ? " (drums)" : "");
  }
  return 0;
}

// Prints what the file holds, one row per record, without checking that it makes a playable song.
// The voices advance independently, so the notes in one row need not sound at the same moment.
int Show(const std::filesystem::path& path) {
  std::vector<zs::SongRecord> records;
  std::string error;
  if (!zs::ReadSongFile(path, records, error)) return Fail(error);
  std::printf("record   voice 1        voice 2        voice 3        voice 4\n");
  for (std::size_t k = 0; k < records.size(); ++k) {
    std::printf("%6zu", k + 1);
    for (int v = 0; v < zs::kVoices; ++v) {
      const int note = records[k].note[v];
      // Note 0 is a rest and has no name, so a dash fills the column.
      const std::string name = note > 0 ? zs::NoteName(note) : "-";
      std::printf("   %3d %-4s %4d", note, name.c_str(), records[k].time[v]);
    }
    std::printf("\n");
  }
  return 0;
}

}  // namespace

// Reads all options first, then runs one of four jobs: show, preview, list or import. The exit
// code is 0 on success, 1 for a problem reported through Fail, and 2 when an import is not given
// exactly two file names. --help ends the run as soon as it is reached, so options after it are
// not checked.
int main(int argc, char** argv) {
  zs::ArrangeOptions options;
  std::vector<std::string> positional;
  bool list = false, show = false, preview = false, quiet = false;
  // 0 stands for no --tune given, since the option accepts numbers from 1 upwards.
  int tuneNumber = 0;
  double tickSeconds = 0.1;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Fetches the operand of the current option and moves i past it, so the loop does not take it
    // for an argument of its own. It accepts an operand that begins with a minus sign, which
    // "--transpose -5" depends on.
    auto value = [&](const char*& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    const char* v = nullptr;
    if (arg == "--help" || arg == "-h") {
      std::fputs(kHelp, stdout);
      return 0;
    } else if (arg == "--list") {
      list = true;
    } else if (arg == "--show") {
      show = true;
    } else if (arg == "--preview") {
      preview = true;
    } else if (arg == "--quiet") {
      quiet = true;
    } else if (arg.size() == 8 && arg.compare(0, 7, "--voice") == 0 && arg[7] >= '1' &&
               arg[7] <= '4') {
      // The digit becomes the index of the voice: '1' gives 0, '4' gives 3. The size and digit
      // tests above keep the index inside the array.
      if (!value(v) || !zs::ParsePartChoice(v, options.choice[arg[7] - '1']))
        return Fail(arg + " takes part numbers (\"2\", \"1,3\"), a track (\"t2\"), a channel "
                          "(\"c4\") or \"none\"");
    } else if (arg == "--quarter") {
      // One grid step is 4 units, so the lowest value makes a quarter note a single step and the
      // highest, 96, makes it 24 steps.
      if (!value(v) || !ParseNumber(v, 4, 96, options.unitsPerQuarter))
        return Fail("--quarter takes a number of time units from 4 to 96");
    } else if (arg == "--transpose") {
      if (!value(v) || !ParseNumber(v, -24, 24, options.transpose))
        return Fail("--transpose takes a number of semitones from -24 to 24");
    } else if (arg == "--tune") {
      if (!value(v) || !ParseNumber(v, 1, 99999999, tuneNumber))
        return Fail("--tune takes the reference number of an ABC tune (X:)");
    } else if (arg == "--tick") {
      char* end = nullptr;
      // The comma expression stores the number before end is examined, and value(v) has to succeed
      // first because strtod needs a text. The range is written as a negated "inside" test so that
      // "nan", which strtod accepts, is refused too; an empty text gives 0 and fails the range as
      // well.
      if (!value(v) || (tickSeconds = std::strtod(v, &end), *end != '\0') ||
          !(tickSeconds >= 0.001 && tickSeconds <= 0.3))
        return Fail("--tick takes seconds from 0.001 to 0.3");
    } else if (arg.size() > 1 && arg[0] == '-') {
      return Fail("unknown option " + arg + " (see zavosong --help)");
    } else {
      positional.push_back(arg);
    }
  }
  // Each bool counts as 0 or 1, so the sum is the number of modes asked for; 0 means an import.
  if (list + show + preview > 1) return Fail("choose one of --list, --show and --preview");

  std::string error;
  if (show) {
    if (positional.size() != 1) return Fail("--show takes one song file");
    return Show(positional[0]);
  }
  if (preview) {
    if (positional.size() != 2) return Fail("--preview takes a song file and a WAV file");
    std::vector<zs::SongRecord> records;
    if (!zs::ReadSongFile(positional[0], records, error) ||
        !zs::RenderPreview(records, tickSeconds, positional[1], error))
      return Fail(error);
    return 0;
  }
  zs::Tune tune;
  if (list) {
    if (positional.size() != 1) return Fail("--list takes one tune file");
    if (!ReadTune(positional[0], tuneNumber, tune, error)) return Fail(error);
    return List(tune);
  }
  if (positional.size() != 2) {
    std::fputs("Usage: zavosong [options] INPUT OUTPUT.ZAV (see zavosong --help)\n", stderr);
    return 2;
  }
  const std::filesystem::path input = positional[0];
  const std::filesystem::path output = positional[1];
  // The name is checked before the tune is read, so a bad name is reported without the work of an
  // import.
  if (!SongFileName(output, error)) return Fail(error);
  if (!ReadTune(input, tuneNumber, tune, error)) return Fail(error);
  zs::Arrangement arrangement;
  if (!zs::Arrange(tune, options, arrangement, error))
    return Fail(input.filename().string() + ": " + error);
  // Warnings are printed even with --quiet, which silences only the summary below.
  for (const std::string& warning : arrangement.warnings)
    std::fprintf(stderr, "zavosong: %s: %s\n", input.filename().string().c_str(), warning.c_str());
  const std::vector<zs::SongRecord> records = zs::ToRecords(arrangement.song);
  // Writing comes after every check on the tune, so a refused tune leaves an existing song file as
  // it was.
  if (!zs::WriteSongFile(output, records, error)) return Fail(error);
  if (!quiet) {
    const zs::SongVoices& song = arrangement.song;
    long units = 0;
    // The melody's durations add up to the length of the song; the other voices are not counted.
    for (const zs::VoiceEvent& e : song.voices[0]) units += e.duration;
    std::printf("%s: %zu melody notes", output.filename().string().c_str(), song.voices[0].size());
    // octaveShift is in semitones and a multiple of 12, so -24 is shown as -2.
    if (arrangement.octaveShift != 0)
      std::printf(" (moved %+d octaves)", arrangement.octaveShift / 12);
    for (int v = 1; v < zs::kVoices; ++v)
      if (!song.voices[v].empty()) std::printf(", voice %d %zu steps", v + 1, song.voices[v].size());
    // Four units last 0.1 s at the start, so one lasts 0.025 s: 960 units are shown as about 24 s.
    std::printf("; %ld time units, about %.0f s at the start-up tempo\n", units, units * 0.025);
  }
  return 0;
}

#include "tools/zavosong/arrange.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <set>
#include <sstream>

namespace zavo::zavosong {

bool HasKeyLabel(int note) {
  if (note < kLowestKey || note > kHighestKey) return false;
  return note != 80 && note != 82 && note != 85 && note != 87;
}

std::string NoteName(int note) {
  static const char* const names[12] = {"C", "C#", "D", "D#", "E", "F",
                                        "F#", "G", "G#", "A", "A#", "B"};
  const int octave = (note >= 0 ? note / 12 : (note - 11) / 12) - 1;
  return names[((note % 12) + 12) % 12] + std::to_string(octave);
}

bool ParsePartChoice(const std::string& text, PartChoice& choice) {
  choice = PartChoice{};
  choice.given = true;
  if (text == "none") {
    choice.none = true;
    return true;
  }
  std::stringstream items(text);
  std::string item;
  bool any = false;
  while (std::getline(items, item, ',')) {
    std::vector<int>* list = &choice.parts;
    std::size_t at = 0;
    if (!item.empty() && (item[0] == 't' || item[0] == 'T')) {
      list = &choice.tracks;
      at = 1;
    } else if (!item.empty() && (item[0] == 'c' || item[0] == 'C')) {
      list = &choice.channels;
      at = 1;
    }
    if (at >= item.size() || item.size() - at > 4) return false;
    int value = 0;
    for (std::size_t i = at; i < item.size(); ++i) {
      if (item[i] < '0' || item[i] > '9') return false;
      value = value * 10 + (item[i] - '0');
    }
    if (value < 1) return false;
    list->push_back(value);
    any = true;
  }
  return any;
}

long QuantizeToGrid(long pulses, int pulsesPerQuarter, int unitsPerQuarter) {
  const double units = static_cast<double>(pulses) * unitsPerQuarter / pulsesPerQuarter;
  return 4 * std::lround(units / 4.0);
}

namespace {

struct Span {
  int note;
  long start;  // song time units, on the grid of 4
  long end;
};

bool Chosen(const PartChoice& choice, int partNumber, const TunePart& part) {
  auto has = [](const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
  };
  return has(choice.parts, partNumber) || has(choice.tracks, part.track) ||
         has(choice.channels, part.channel);
}

// One note at a time: of notes starting together the melody keeps the highest, the bass the
// lowest; a note is cut where the next one starts.
std::vector<Span> SingleLine(std::vector<Span> spans, bool keepLowest) {
  std::sort(spans.begin(), spans.end(), [keepLowest](const Span& a, const Span& b) {
    if (a.start != b.start) return a.start < b.start;
    return keepLowest ? a.note < b.note : a.note > b.note;
  });
  std::vector<Span> line;
  for (const Span& s : spans) {
    if (!line.empty() && line.back().start == s.start) continue;
    line.push_back(s);
  }
  for (std::size_t i = 0; i < line.size(); ++i) {
    line[i].end = std::max(line[i].end, line[i].start + 4);
    if (i + 1 < line.size()) line[i].end = std::min(line[i].end, line[i + 1].start);
  }
  return line;
}

// Merges the shortest steps of an accompaniment voice into their neighbours until it has no
// more steps than the melody: a voice with more records than voice 1 would outlast the song's
// end record.
int ShortenTo(VoiceList& voice, std::size_t limit) {
  int merged = 0;
  while (voice.size() > limit && voice.size() > 1) {
    // Rests go first (the note before them rings on), then the shortest note.
    std::size_t pick = voice.size();
    for (std::size_t i = 1; i < voice.size(); ++i) {
      if (voice[i].note == 0 && (pick == voice.size() || voice[i].duration < voice[pick].duration))
        pick = i;
    }
    if (pick == voice.size()) {
      pick = 1;
      for (std::size_t i = 1; i < voice.size(); ++i)
        if (voice[i].duration < voice[pick].duration) pick = i;
    }
    voice[pick - 1].duration += voice[pick].duration;
    voice.erase(voice.begin() + static_cast<std::ptrdiff_t>(pick));
    ++merged;
  }
  return merged;
}

}  // namespace

bool Arrange(const Tune& tune, const ArrangeOptions& options, Arrangement& result,
             std::string& error) {
  result = Arrangement{};
  const int partCount = static_cast<int>(tune.parts.size());
  if (options.unitsPerQuarter < 4 || options.unitsPerQuarter > 96) {
    error = "the time units per quarter note must be 4 to 96";
    return false;
  }

  // Choose the parts of every voice; voices not named take the next unused parts in order,
  // leaving out the drum channel.
  std::vector<bool> used(partCount, false);
  for (int v = 0; v < kVoices; ++v) {
    const PartChoice& choice = options.choice[v];
    if (!choice.given) continue;
    for (int p : choice.parts) {
      if (p > partCount) {
        error = "there is no part " + std::to_string(p) + " (the file has " +
                std::to_string(partCount) + "; see --list)";
        return false;
      }
    }
    for (int p = 0; p < partCount; ++p) {
      if (!choice.none && Chosen(choice, p + 1, tune.parts[p])) {
        result.partsUsed[v].push_back(p + 1);
        used[p] = true;
      }
    }
    if (!choice.none && result.partsUsed[v].empty()) {
      error = "voice " + std::to_string(v + 1) + ": no part of the file matches that choice";
      return false;
    }
  }
  for (int v = 0; v < kVoices; ++v) {
    if (options.choice[v].given) continue;
    for (int p = 0; p < partCount; ++p) {
      if (!used[p] && tune.parts[p].channel != 10) {
        result.partsUsed[v].push_back(p + 1);
        used[p] = true;
        break;
      }
    }
  }
  if (result.partsUsed[0].empty()) {
    error = "there is no part for the melody";
    return false;
  }

  // Notes on the grid, one line per voice.
  std::array<std::vector<Span>, kVoices> lines;
  for (int v = 0; v < kVoices; ++v) {
    std::vector<Span> spans;
    for (int p : result.partsUsed[v]) {
      for (const TuneNote& n : tune.parts[p - 1].notes) {
        spans.push_back({n.note + options.transpose,
                         QuantizeToGrid(n.start, tune.pulsesPerQuarter, options.unitsPerQuarter),
                         QuantizeToGrid(n.end, tune.pulsesPerQuarter, options.unitsPerQuarter)});
      }
    }
    lines[v] = SingleLine(std::move(spans), v == 1);
  }
  std::vector<Span>& melody = lines[0];
  if (melody.empty()) {
    error = "the melody has no notes";
    return false;
  }

  // Move the melody by octaves onto the keyboard, preferring notes that have keys, then no
  // move at all, then the middle of the keyboard.
  int low = std::numeric_limits<int>::max();
  int high = std::numeric_limits<int>::min();
  double sum = 0;
  for (const Span& s : melody) {
    low = std::min(low, s.note);
    high = std::max(high, s.note);
    sum += s.note;
  }
  const double mean = sum / static_cast<double>(melody.size());
  bool found = false;
  int bestMissing = 0;
  double bestDistance = 0;
  for (int octaves = -10; octaves <= 10; ++octaves) {
    const int shift = 12 * octaves;
    if (low + shift < kLowestKey || high + shift > kHighestKey) continue;
    int missing = 0;
    for (const Span& s : melody) missing += HasKeyLabel(s.note + shift) ? 0 : 1;
    // A melody that already fits stays where it was written.
    const double distance = shift == 0 ? -1.0 : std::abs(mean + shift - 67.0);
    if (!found || missing < bestMissing || (missing == bestMissing && distance < bestDistance)) {
      found = true;
      bestMissing = missing;
      bestDistance = distance;
      result.octaveShift = shift;
    }
  }
  if (!found) {
    error = "the melody runs from " + NoteName(low) + " to " + NoteName(high) +
            " and cannot be moved by octaves into the keyboard's range " + NoteName(kLowestKey) +
            " to " + NoteName(kHighestKey) + " (notes 54 to 88)";
    if (high - low > kHighestKey - kLowestKey)
      error += ": it spans " + std::to_string(high - low) + " semitones, the keyboard 34";
    else
      error += "; try --transpose with a few semitones";
    return false;
  }
  for (auto& line : lines)
    for (Span& s : line) s.note += result.octaveShift;

  std::set<int> unplayable;
  for (const Span& s : melody)
    if (!HasKeyLabel(s.note)) unplayable.insert(s.note);
  if (!unplayable.empty()) {
    std::string list;
    for (int n : unplayable) list += (list.empty() ? "" : ", ") + NoteName(n);
    result.warnings.push_back("the melody uses " + list +
                              ", which no key plays: MEMORIZE and TEST cannot teach those notes "
                              "(--transpose may find a better key)");
  }

  // The song starts with the first melody note and ends with the last; the accompaniment is
  // cut to that stretch.
  const long songStart = melody.front().start;
  const long songEnd = melody.back().end;
  int clipped = 0;
  for (int v = 1; v < kVoices; ++v) {
    std::vector<Span> kept;
    for (Span s : lines[v]) {
      if (s.end <= songStart || s.start >= songEnd) {
        ++clipped;
        continue;
      }
      if (s.start < songStart || s.end > songEnd) ++clipped;
      s.start = std::max(s.start, songStart);
      s.end = std::min(s.end, songEnd);
      // The FM playback leaves notes of 23 and below silent: keep the bass audible.
      int moved = s.note;
      while (moved < 24) moved += 12;
      while (moved > 108) moved -= 12;
      s.note = moved;
      kept.push_back(s);
    }
    lines[v] = std::move(kept);
  }
  if (clipped > 0)
    result.warnings.push_back(std::to_string(clipped) +
                              " accompaniment notes outside the melody were cut or shortened");

  // Voice 1: a rest would end the melody, so each note lasts until the next one starts.
  VoiceList& first = result.song.voices[0];
  for (std::size_t i = 0; i < melody.size(); ++i) {
    const long until = i + 1 < melody.size() ? melody[i + 1].start : melody[i].end;
    first.push_back({melody[i].note, static_cast<int>(until - melody[i].start)});
  }
  if (first.size() > static_cast<std::size_t>(kMaxFileRecords)) {
    error = "the melody has " + std::to_string(first.size()) + " notes; a song holds at most " +
            std::to_string(kMaxFileRecords);
    return false;
  }
  if (songEnd - songStart > kMaxEndTime) {
    error = "the song lasts " + std::to_string(songEnd - songStart) +
            " time units; a song ends by 32767 (try a smaller --quarter)";
    return false;
  }

  // Voices 2 to 4: rests are note 0.
  for (int v = 1; v < kVoices; ++v) {
    VoiceList& voice = result.song.voices[v];
    long at = songStart;
    for (const Span& s : lines[v]) {
      if (s.start > at) voice.push_back({0, static_cast<int>(s.start - at)});
      voice.push_back({s.note, static_cast<int>(s.end - s.start)});
      at = s.end;
    }
    const int merged = ShortenTo(voice, first.size());
    if (merged > 0)
      result.warnings.push_back("voice " + std::to_string(v + 1) + ": " + std::to_string(merged) +
                                " short notes or rests merged into their neighbours, so that it "
                                "has no more steps than the melody's " +
                                std::to_string(first.size()));
  }
  return true;
}

}  // namespace zavo::zavosong

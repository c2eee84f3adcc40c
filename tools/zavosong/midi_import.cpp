/*
 * Reads a Standard MIDI File into a Tune, with one part for each track and channel that has notes.
 * ReadFramedMidi loads the file and checks its chunk lengths, libsmf then parses the bytes from
 * memory, and ReadMidiFile pairs note-on and note-off events into notes with a start and an end.
 * The framing check has to come before libsmf, and the byte buffer carries padding that is not
 * counted in the size handed over.
 */
#include "tools/zavosong/midi_import.h"

// smf.h includes glib inside its extern "C" block, which C++ does not accept: glib first.
#include <glib.h>
#include <smf.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <vector>

namespace zavo::zavosong {

namespace {

// Lets unique_ptr free the parsed file on every way out of ReadMidiFile.
struct SmfDeleter {
  void operator()(smf_t* smf) const { smf_delete(smf); }
};

// libsmf reports problems through glib's log; the tool gives its own message instead.
void QuietLog(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

constexpr std::size_t kLargestMidiFile = 16 << 20;
// Zero bytes after the file's own: libsmf 1.3 reads a little past the end of damaged files.
constexpr std::size_t kSlack = 64;

// Each byte is widened to 32 unsigned bits before the shift, so a first byte of 0x80 or more does
// not reach the sign bit of an int. The bytes 00 00 01 02 give 258.
std::uint32_t BigEndian(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         p[3];
}

// Reads the file and checks that its chunks ("MThd", then "MTrk" and others) lie inside it
// before libsmf sees it: libsmf 1.3 reads past the end of a truncated chunk.
bool ReadFramedMidi(const std::filesystem::path& path, std::vector<unsigned char>& bytes,
                    std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path.string();
    return false;
  }
  // One byte more than the limit, so a file that is too large shows itself by filling the buffer
  // past the limit.
  bytes.assign(kLargestMidiFile + 1, 0);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A file shorter than the buffer sets eof and fail but not bad, so only a real read error ends
  // here.
  if (in.bad()) {
    error = "cannot read " + path.string();
    return false;
  }
  const auto size = static_cast<std::size_t>(in.gcount());
  if (size > kLargestMidiFile) {
    error = path.string() + " is larger than a song's MIDI file can be (16 MB)";
    return false;
  }
  const std::string broken = path.string() + " is not a Standard MIDI File that can be read";
  // 14 bytes are the smallest header chunk: 8 of name and length, then 6 of data.
  if (size < 14 || std::memcmp(bytes.data(), "MThd", 4) != 0 || BigEndian(&bytes[4]) < 6) {
    error = broken;
    return false;
  }
  std::size_t at = 0;
  while (at < size) {
    if (size - at < 8) {
      error = broken + " (it ends inside a chunk header)";
      return false;
    }
    const std::uint32_t length = BigEndian(&bytes[at + 4]);
    // Compares with the bytes left instead of adding to at, so a huge length cannot wrap around.
    // The check above guarantees that the subtraction of 8 stays at or above zero.
    if (length > size - at - 8) {
      error = broken + " (a chunk runs past the end: truncated?)";
      return false;
    }
    at += 8 + length;
  }
  bytes.resize(size + kSlack, 0);
  return true;
}

}  // namespace

bool ReadMidiFile(const std::filesystem::path& path, Tune& tune, std::string& error) {
  // The handler stays installed until it is removed, so both the failed read and the finished load
  // take it off again.
  const guint handler = g_log_set_handler(
      nullptr, static_cast<GLogLevelFlags>(G_LOG_LEVEL_MASK | G_LOG_FLAG_FATAL | G_LOG_FLAG_RECURSION),
      QuietLog, nullptr);
  std::vector<unsigned char> bytes;
  if (!ReadFramedMidi(path, bytes, error)) {
    g_log_remove_handler(nullptr, handler);
    return false;
  }
  std::unique_ptr<smf_t, SmfDeleter> smf(
      smf_load_from_memory(bytes.data(), static_cast<int>(bytes.size() - kSlack)));
  g_log_remove_handler(nullptr, handler);
  if (!smf) {
    error = path.string() + " is not a Standard MIDI File that can be read";
    return false;
  }
  if (smf->ppqn <= 0) {
    error = path.string() + " counts time in SMPTE frames; only files in pulses per quarter note "
                            "can be imported";
    return false;
  }
  // Clears what the caller's tune held before. Failures above this point leave it untouched.
  tune = Tune{};
  tune.pulsesPerQuarter = smf->ppqn;
  if (smf_tempo_t* tempo = smf_get_tempo_by_pulses(smf.get(), 0);
      tempo && tempo->microseconds_per_quarter_note > 0) {
    // 500000 microseconds to a quarter note give 120 a minute; without a tempo the default of Tune
    // stays.
    tune.quartersPerMinute = 60e6 / tempo->microseconds_per_quarter_note;
  }

  for (int t = 1; t <= smf->number_of_tracks; ++t) {
    smf_track_t* track = smf_get_track_by_number(smf.get(), t);
    if (!track) continue;
    std::string name;
    // The map keeps the channels in ascending order, which gives the parts their order within a
    // track.
    std::map<int, TunePart> byChannel;
    // Start time of the sounding note per channel and key, -1 when silent; a repeated note-on
    // of a sounding key ends the earlier note.
    std::array<std::array<long, 128>, 16> started;
    for (auto& channel : started) channel.fill(-1);
    // Ends the sounding note of a key, if there is one, and marks the key silent. A note that
    // would last 0 pulses is dropped, though its channel may by then have an empty part, which the
    // loop at the end of the track skips.
    auto finish = [&](int channel, int key, long at) {
      long& begin = started[channel][key];
      if (begin < 0) return;
      TunePart& part = byChannel[channel];
      if (at > begin) part.notes.push_back({key, begin, at});
      begin = -1;
    };
    smf_event_t* event = nullptr;
    long last = 0;
    while ((event = smf_track_get_next_event(track)) != nullptr) {
      const unsigned char* m = event->midi_buffer;
      const int length = event->midi_buffer_length;
      const long at = event->time_pulses;
      // Taken before the events are filtered, so meta events also count towards the time at which
      // notes left sounding are ended.
      last = std::max(last, at);
      if (length < 1) continue;
      if (smf_event_is_metadata(event)) {
        if (length >= 2 && m[1] == 0x03 && name.empty()) {
          if (char* text = smf_event_extract_text(event)) {
            name = text;
            free(text);
          }
        }
        continue;
      }
      const int status = m[0] & 0xF0;
      const int channel = m[0] & 0x0F;
      if ((status != 0x80 && status != 0x90) || length < 3) continue;
      const int key = m[1] & 0x7F;
      const int velocity = m[2] & 0x7F;
      // Runs for note-on and note-off alike; a note-on with velocity 0 is a note-off in MIDI and
      // so starts nothing.
      finish(channel, key, at);
      if (status == 0x90 && velocity > 0) started[channel][key] = at;
    }
    for (int c = 0; c < 16; ++c)
      for (int k = 0; k < 128; ++k) finish(c, k, last);
    for (auto& [channel, part] : byChannel) {
      if (part.notes.empty()) continue;
      part.track = t;
      part.channel = channel + 1;
      part.name = name;
      // Notes were added in the order they ended, so a long note stands after shorter ones that
      // began later. Notes with the same start keep their order of ending.
      std::stable_sort(part.notes.begin(), part.notes.end(),
                       [](const TuneNote& a, const TuneNote& b) { return a.start < b.start; });
      tune.parts.push_back(std::move(part));
    }
  }
  if (tune.parts.empty()) {
    error = path.string() + " holds no notes";
    return false;
  }
  return true;
}

}  // namespace zavo::zavosong

// Song files of any size and content, loaded with and without the sound card, then cued and
// transposed as the modes do: at most 200 records, nothing written past the voices' lists.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "music/prepare_song_cues.h"
#include "music/transpose.h"
#include "songs/load_song.h"
#include "songs/song.h"

namespace {

constexpr std::int16_t kCanary = 0x5A5A;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> file(data, size);
  for (int soundCardFlag : {0, 1}) {
    // On the heap and alone, so a write past the song's end is seen by the address sanitizer; the
    // cue lists after the voices catch a write past the voices inside it.
    auto song = std::make_unique<zavo::Song>();
    song->speakerFrequency.fill(kCanary);
    song->keyCode.fill(kCanary);
    const int count = zavo::StoreSongRecords(file, soundCardFlag, *song);
    if (count < 1 || count > zavo::SongCapacity || count != song->recordCount) __builtin_trap();
    for (const zavo::SongVoice& voice : song->voices)
      if (voice.notes[0] != 0 || voice.times[0] != 0) __builtin_trap();
    for (int k = 0; k <= zavo::SongCapacity; ++k)
      if (song->speakerFrequency[k] != kCanary || song->keyCode[k] != kCanary) __builtin_trap();
    // A file with more than the lists hold still ends in the zero record at the last place.
    if (size >= zavo::kSongFileReadLimit &&
        (count != zavo::SongCapacity || song->voices[0].notes[zavo::SongCapacity] != 0))
      __builtin_trap();

    const int cues = zavo::PrepareSongCues(*song);
    if (cues < 0 || cues > zavo::SongCapacity) __builtin_trap();
    const float shift = size == 0 ? 0.0f : static_cast<float>(data[0] % 21) - 10.0f;
    zavo::TransposeSong(shift, soundCardFlag, *song);
    for (const zavo::SongVoice& voice : song->voices)
      if (voice.notes[0] != 0) __builtin_trap();
  }
  return 0;
}

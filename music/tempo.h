// How fast songs play: the speaker divisor and the FM tick.
#pragma once

namespace zavo {

inline constexpr int kSlowestSpeakerTempo = 1;
inline constexpr int kFastestSpeakerTempo = 10;
inline constexpr float kShortestFmTick = 0.001f;
inline constexpr float kLongestFmTick = 0.3f;
inline constexpr float kFmTickStep = 0.03f;

// One instance for the run, owned by main.
struct TempoSettings {
  // Speaker playback: every note lasts its time divided by this, in clock ticks.
  int speakerTempoDivisor = 2;
  // FM playback: seconds per tick of four song time units.
  float fmTickSeconds = 0.1f;
};

// The arrow keys of the playback screen: right is faster, left slower, each held to its range.
int SpeakerTempoFaster(int speakerTempoDivisor);
int SpeakerTempoSlower(int speakerTempoDivisor);
float FmTempoFaster(float fmTickSeconds);
float FmTempoSlower(float fmTickSeconds);

}  // namespace zavo

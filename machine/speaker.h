// The PC speaker as a schedule of tones on the machine's monotonic clock.
#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace zavo::machine {

struct Tone {
  double start = 0.0;     // Clock::Now() seconds
  double duration = 0.0;  // seconds
  int frequency = 0;      // Hz; 0 and 32767 are silence
};

class Speaker {
 public:
  // Starts a tone at `start` (the caller has already waited for the previous one to end).
  void Start(const Tone& tone);
  double BusyUntil() const { return busyUntil_; }
  // Every tone started since the last Clear (the most recent ones when very many), for tests.
  std::vector<Tone> Log() const;
  void Clear();
  // The sound side listens here to render the square wave.
  std::function<void(const Tone&)> onTone;

 private:
  static constexpr std::size_t kLogLimit = 1 << 16;
  mutable std::mutex mutex_;
  std::vector<Tone> log_;
  double busyUntil_ = 0.0;
};

}  // namespace zavo::machine

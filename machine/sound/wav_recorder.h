// Records 16-bit mono samples to a standard WAV file. The header always matches the data on
// disk: samples are written by a background thread about ten times a second, each time followed
// by the header's sizes, so however the program ends (short of SIGKILL, which can cost the last
// tenth of a second) the file plays.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zavo::machine::sound {

class WavRecorder {
 public:
  WavRecorder() = default;
  ~WavRecorder() { Close(); }
  WavRecorder(const WavRecorder&) = delete;
  WavRecorder& operator=(const WavRecorder&) = delete;

  // Creates (or replaces) the file; false with a reason in Error() when it cannot.
  bool Open(const std::string& path, int sampleRate);
  bool IsOpen() const { return file_ != nullptr; }
  // Any thread; cheap: the samples are only queued.
  void Append(const std::int16_t* samples, int count);
  // Writes what is queued and completes the file. Safe to call twice.
  void Close();
  const std::string& Error() const { return error_; }
  const std::string& Path() const { return path_; }
  std::uint64_t SamplesWritten() const { return written_; }

 private:
  void Run();
  void WriteQueued(std::vector<std::int16_t>& scratch);
  void WriteHeader();

  std::FILE* file_ = nullptr;
  std::string path_;
  std::string error_;
  int rate_ = 0;
  std::uint64_t written_ = 0;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<std::int16_t> queue_;
  bool stop_ = false;
  std::thread writer_;
};

}  // namespace zavo::machine::sound

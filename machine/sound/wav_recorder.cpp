/*
 * Queues samples from callers under a mutex and lets a writer thread move them into a WAV file. At
 * each wake-up the thread swaps the queue out, appends its samples and rewrites the header with
 * the new sizes. Close stops and joins the thread before writing the remainder itself, so the two
 * never use the file at once.
 */
#include "machine/sound/wav_recorder.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace zavo::machine::sound {
namespace {

// Low byte first, as WAV needs on any host: 44100 (0xAC44) is stored as 44 AC 00 00.
void Put32(std::uint8_t* at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}
void Put16(std::uint8_t* at, std::uint16_t value) {
  at[0] = static_cast<std::uint8_t>(value);
  at[1] = static_cast<std::uint8_t>(value >> 8);
}

// A WAV data chunk holds at most 4 GiB; beyond that the recording stops growing.
constexpr std::uint64_t kMaxSamples = (0xFFFFFFFFull - 36) / 2;

}  // namespace

bool WavRecorder::Open(const std::string& path, int sampleRate) {
  Close();
  error_.clear();
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) {
    error_ = std::strerror(errno);
    return false;
  }
  path_ = path;
  rate_ = sampleRate;
  written_ = 0;
  stop_ = false;
  // Written before the thread starts, so write errors can show here and an empty recording already
  // has a header.
  WriteHeader();
  if (std::ferror(file_)) {
    error_ = "cannot write";
    std::fclose(file_);
    file_ = nullptr;
    return false;
  }
  writer_ = std::thread([this] { Run(); });
  return true;
}

void WavRecorder::Append(const std::int16_t* samples, int count) {
  if (count <= 0) return;
  std::lock_guard<std::mutex> lock(mutex_);
  if (!file_ || stop_) return;
  queue_.insert(queue_.end(), samples, samples + count);
}

void WavRecorder::Close() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!file_ || stop_) return;
    // From here Append refuses samples, so the last WriteQueued below finds everything that was
    // accepted.
    stop_ = true;
  }
  wake_.notify_all();
  if (writer_.joinable()) writer_.join();
  std::vector<std::int16_t> scratch;
  WriteQueued(scratch);
  std::fclose(file_);
  std::lock_guard<std::mutex> lock(mutex_);
  file_ = nullptr;
}

void WavRecorder::Run() {
  std::vector<std::int16_t> scratch;
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stop_) {
    wake_.wait_for(lock, std::chrono::milliseconds(100), [this] { return stop_; });
    // WriteQueued locks the same mutex itself, and Append must not wait for the disk.
    lock.unlock();
    WriteQueued(scratch);
    lock.lock();
  }
}

void WavRecorder::WriteQueued(std::vector<std::int16_t>& scratch) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    scratch.swap(queue_);
  }
  if (scratch.empty()) return;
  std::uint64_t count = scratch.size();
  // Near the size limit only the part that still fits is kept; at the limit the count becomes 0.
  if (written_ + count > kMaxSamples) count = kMaxSamples - written_;
  std::vector<std::uint8_t> bytes(count * 2);
  for (std::size_t i = 0; i < count; ++i) Put16(&bytes[i * 2], static_cast<std::uint16_t>(scratch[i]));
  // WriteHeader leaves the position just after the header, where new samples would overwrite the
  // first ones.
  std::fseek(file_, 0, SEEK_END);
  std::fwrite(bytes.data(), 1, bytes.size(), file_);
  written_ += count;
  WriteHeader();
  scratch.clear();
}

void WavRecorder::WriteHeader() {
  std::array<std::uint8_t, 44> h{};
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(written_ * 2);
  std::memcpy(&h[0], "RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 1000 samples give 2000 data bytes, a size of
  // 2036 and a file of 2044.
  Put32(&h[4], 36 + dataBytes);
  std::memcpy(&h[8], "WAVE", 4);
  std::memcpy(&h[12], "fmt ", 4);
  Put32(&h[16], 16);
  Put16(&h[20], 1);  // PCM
  Put16(&h[22], 1);  // mono
  Put32(&h[24], static_cast<std::uint32_t>(rate_));
  Put32(&h[28], static_cast<std::uint32_t>(rate_ * 2));
  Put16(&h[32], 2);
  Put16(&h[34], 16);
  std::memcpy(&h[36], "data", 4);
  Put32(&h[40], dataBytes);
  std::fseek(file_, 0, SEEK_SET);
  std::fwrite(h.data(), 1, h.size(), file_);
  std::fflush(file_);
}

}  // namespace zavo::machine::sound

// The face of tests: no output, keys from a script, the virtual clock.
#pragma once
#include <deque>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "machine/host.h"

namespace zavo::headless {

// Thrown by Idle when the program keeps waiting long after the script ran out, so a loop that
// never ends fails its test instead of hanging it.
class ScriptExhausted : public std::runtime_error {
 public:
  ScriptExhausted() : std::runtime_error("headless: the program still waits after the key script ended") {}
};

class HeadlessHost : public machine::Host {
 public:
  // Keys delivered one at a time, each when the program next finds the keyboard buffer empty
  // (a ReadKey that would return "").
  void TypeKeys(const std::vector<std::string>& keys);
  // A key that arrives when the virtual clock reaches `time` (Clock::Now seconds).
  void TypeAt(double time, std::string key);
  bool Idle() const;  // no scripted key left

  // How far the virtual clock moves at every poll (Idle without a wait of its own).
  double pollStep = 0.001;
  bool graphicsAvailable = true;
  // Virtual seconds the program may go on waiting once no scripted key is left; then Idle
  // throws ScriptExhausted. Negative: never.
  double waitLimitAfterScript = 600.0;

  void Pump(machine::Machine& machine) override;
  void Idle(machine::Machine& machine, double seconds) override;
  bool CanShowGraphics() const override { return graphicsAvailable; }

  // Child programs the face was asked to make room for, for tests.
  int suspendCount = 0;
  int resumeCount = 0;
  void SuspendForChild() override { ++suspendCount; }
  void ResumeAfterChild(machine::Machine&) override { ++resumeCount; }

 private:
  std::deque<std::string> typed_;
  std::deque<std::pair<double, std::string>> timed_;
  double exhaustedSince_ = -1.0;  // Clock::Now when the script was last found empty
};

}  // namespace zavo::headless

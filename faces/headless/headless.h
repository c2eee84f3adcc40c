// The face of tests: no output, keys from a script, the virtual clock.
#pragma once
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "machine/host.h"

namespace zavo::headless {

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

  void Pump(machine::Machine& machine) override;
  void Idle(machine::Machine& machine, double seconds) override;
  bool CanShowGraphics() const override { return graphicsAvailable; }

 private:
  std::deque<std::string> typed_;
  std::deque<std::pair<double, std::string>> timed_;
};

}  // namespace zavo::headless

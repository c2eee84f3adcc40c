#include "faces/headless/headless.h"

#include <algorithm>

#include "machine/machine.h"

namespace zavo::headless {

void HeadlessHost::TypeKeys(const std::vector<std::string>& keys) {
  for (const auto& key : keys) typed_.push_back(key);
  exhaustedSince_ = -1.0;
}

void HeadlessHost::TypeAt(double time, std::string key) {
  // Kept in time order, so keys given out of order still arrive by their time.
  auto at = std::upper_bound(timed_.begin(), timed_.end(), time,
                             [](double t, const auto& entry) { return t < entry.first; });
  timed_.insert(at, {time, std::move(key)});
  exhaustedSince_ = -1.0;
}

bool HeadlessHost::Idle() const { return typed_.empty() && timed_.empty(); }

void HeadlessHost::Pump(machine::Machine& machine) {
  const double now = machine.clock.Now();
  while (!timed_.empty() && timed_.front().first <= now) {
    machine.keyboard.Push(std::move(timed_.front().second));
    timed_.pop_front();
  }
}

void HeadlessHost::Idle(machine::Machine& machine, double seconds) {
  double step = std::max(seconds, pollStep);
  // A wait never jumps over a timed key: it ends when the key arrives, as a real face's would.
  if (!timed_.empty()) {
    const double untilKey = timed_.front().first - machine.clock.Now();
    if (untilKey > 0) step = std::min(step, std::max(untilKey, 1e-9));
  }
  machine.clock.Advance(step);
  Pump(machine);
  // A trap press that can run soon goes first, as the person pressed it first.
  const bool trapBefore = machine.keyboard.TrapPressWaiting() && !machine.runningTrap;
  if (machine.keyboard.Empty() && !trapBefore && !typed_.empty()) {
    machine.keyboard.Push(std::move(typed_.front()));
    typed_.pop_front();
  }
  if (!Idle()) {
    exhaustedSince_ = -1.0;
    return;
  }
  if (waitLimitAfterScript < 0) return;
  const double now = machine.clock.Now();
  if (exhaustedSince_ < 0) exhaustedSince_ = now;
  if (now - exhaustedSince_ > waitLimitAfterScript) throw ScriptExhausted();
}

}  // namespace zavo::headless

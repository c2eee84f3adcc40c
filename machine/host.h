// The bridge between the virtual PC and whoever meets it: a window, a terminal or a test.
#pragma once

namespace zavo::machine {

struct Machine;

class Host {
 public:
  virtual ~Host() = default;

  // Called at every step boundary: show what changed on the screen, move waiting input
  // (keys, window events) into the machine's keyboard buffer. Must be cheap when nothing changed.
  virtual void Pump(Machine& machine) = 0;

  // Nothing to do for up to `seconds`: a real face sleeps until input arrives or the time is up;
  // the headless face moves its virtual clock on instead. Never spins.
  virtual void Idle(Machine& machine, double seconds) = 0;

  // Whether the 320 x 200 four-colour graphics screen can be shown.
  virtual bool CanShowGraphics() const = 0;

  // A child program (the manual reader) takes the screen over; the face lets go and takes it back.
  virtual void SuspendForChild() {}
  virtual void ResumeAfterChild(Machine& /*machine*/) {}
};

}  // namespace zavo::machine

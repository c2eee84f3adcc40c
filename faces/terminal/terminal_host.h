// The terminal face: the machine's screen and keyboard on any terminal, through ncursesw.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "faces/terminal/frame.h"
#include "machine/host.h"
#include "machine/video.h"

namespace zavo::terminal {

class TerminalHost : public machine::Host {
 public:
  // Takes the terminal over; null (with the reason in `why`) when stdin and stdout are not a
  // terminal or curses cannot start on it.
  static std::unique_ptr<TerminalHost> Open(std::string& why);
  ~TerminalHost() override;  // gives the terminal back
  TerminalHost(const TerminalHost&) = delete;
  TerminalHost& operator=(const TerminalHost&) = delete;

  // The screen-print key (F12, Print).
  std::function<void(const machine::Video&)> onPrintScreen;

  void Pump(machine::Machine& machine) override;
  void Idle(machine::Machine& machine, double seconds) override;
  bool CanShowGraphics() const override { return colours_; }
  void SuspendForChild() override;
  void ResumeAfterChild(machine::Machine& machine) override;

 private:
  TerminalHost() = default;
  void ReadInput(machine::Machine& machine);
  void Handle(machine::Machine& machine, int result, unsigned ch);
  void Draw(const machine::Video& video);
  void DrawTooSmall(int needColumns);
  void PutCell(int y, int x, const TermCell& cell);

  bool open_ = false;
  bool suspended_ = false;
  bool colours_ = false;  // 16 colours and 256 pairs
  bool unicode_ = false;  // the locale's character set is UTF-8
  // What the terminal shows now; `shownValid_` false forces a full redraw.
  Frame shown_{};
  bool shownValid_ = false;
  bool tooSmallShown_ = false;
  std::uint64_t shownGeneration_ = ~std::uint64_t{0};
  int shownCursor_ = -1;  // row * 100 + column, or -1 hidden
  double lastInputCheck_ = -1.0;  // monotonic seconds of the last look for waiting input
};

}  // namespace zavo::terminal

// The window face: SDL2 video and keys (sound is the audio face's).
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "faces/window/render.h"
#include "machine/host.h"
#include "machine/video.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace zavo::window {

class WindowHost : public machine::Host {
 public:
  // Null (and the reason in `why`) when no window can be opened.
  static std::unique_ptr<WindowHost> Open(int columns, std::string& why);
  ~WindowHost() override;

  void Pump(machine::Machine& machine) override;
  void Idle(machine::Machine& machine, double seconds) override;
  bool CanShowGraphics() const override { return true; }
  void SuspendForChild() override;
  void ResumeAfterChild(machine::Machine& machine) override;

  // The person closed the window. By default the program ends (faces::ProgramClosed).
  std::function<void()> onClose;
  // The screen-print key: the screen and the frame shown.
  std::function<void(const machine::Video&, const Frame&)> onPrintScreen;

  // The frame last shown, for tests and the screen print.
  const Frame& Shown() const { return *frame_; }

 private:
  WindowHost() = default;
  void Handle(machine::Machine& machine, const SDL_Event& event);
  void Draw(const machine::Video& video, bool force);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::unique_ptr<Frame> frame_ = std::make_unique<Frame>();
  std::uint64_t shownGeneration_ = ~std::uint64_t{0};
  bool exposed_ = true;
  bool fullScreen_ = false;
  std::chrono::steady_clock::time_point lastPoll_{}, lastDraw_{};
};

}  // namespace zavo::window

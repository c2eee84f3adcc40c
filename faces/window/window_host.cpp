#include "faces/window/window_host.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "faces/launch.h"
#include "faces/window/keys.h"
#include "faces/window/x11_guard.h"
#include "machine/machine.h"

namespace zavo::window {

namespace {

using Clock = std::chrono::steady_clock;

// Events are looked at no more than once a millisecond and the screen drawn no more than
// about 120 times a second, so a busy program loop does not spend its time on the window.
constexpr auto kPollInterval = std::chrono::microseconds(1000);
constexpr auto kDrawInterval = std::chrono::milliseconds(8);

// The largest whole scale of the frame that fits the usable part of the display.
int StartScale() {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  const int scale = std::min((usable.w - 32) / kFrameWidth, (usable.h - 64) / kFrameHeight);
  return std::clamp(scale, 1, 4);
}

}  // namespace

std::unique_ptr<WindowHost> WindowHost::Open(int /*columns*/, std::string& why) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    why = SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<WindowHost> host(new WindowHost());
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  const int scale = StartScale();
  host->window_ = SDL_CreateWindow("zavo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   kFrameWidth * scale, kFrameHeight * scale,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (host->window_ == nullptr) {
    why = SDL_GetError();
    return nullptr;  // the destructor lets go of the video subsystem
  }
  SDL_SetWindowMinimumSize(host->window_, kFrameWidth, kFrameHeight);
  host->renderer_ = SDL_CreateRenderer(host->window_, -1, SDL_RENDERER_ACCELERATED);
  if (host->renderer_ == nullptr) host->renderer_ = SDL_CreateRenderer(host->window_, -1, SDL_RENDERER_SOFTWARE);
  if (host->renderer_ == nullptr) {
    why = SDL_GetError();
    return nullptr;
  }
  SDL_RenderSetLogicalSize(host->renderer_, kFrameWidth, kFrameHeight);
  SDL_RenderSetIntegerScale(host->renderer_, SDL_TRUE);
  host->texture_ = SDL_CreateTexture(host->renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                     kFrameWidth, kFrameHeight);
  if (host->texture_ == nullptr) {
    why = SDL_GetError();
    return nullptr;
  }
  host->onClose = [] { throw faces::ProgramClosed{0}; };
  InstallX11Guard();
  SDL_StartTextInput();
  return host;
}

WindowHost::~WindowHost() {
  if (X11DisplayLost()) return;  // SDL would only crash on the lost display; the process ends
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) {
    SDL_StopTextInput();
    SDL_DestroyWindow(window_);
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void WindowHost::Draw(const machine::Video& video, bool force) {
  const bool changed = video.generation != shownGeneration_;
  if (!changed && !exposed_) return;
  const auto now = Clock::now();
  if (!force && now - lastDraw_ < kDrawInterval) return;
  if (changed) {
    RenderScreen(video, *frame_);
    SDL_UpdateTexture(texture_, nullptr, frame_->data(), kFrameWidth * 4);
    shownGeneration_ = video.generation;
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
  exposed_ = false;
  lastDraw_ = now;
}

void WindowHost::Handle(machine::Machine& machine, const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      if (onClose) onClose();
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
        if (onClose) onClose();
      } else {
        exposed_ = true;  // resized, shown, uncovered: draw again
      }
      break;
    case SDL_KEYDOWN: {
      const WindowKey key = TranslateKeyDown(event.key.keysym.sym, event.key.keysym.mod);
      switch (key.kind) {
        case WindowKey::Kind::Key: machine.keyboard.Push(key.key); break;
        case WindowKey::Kind::ToggleFullScreen:
          fullScreen_ = !fullScreen_;
          SDL_SetWindowFullscreen(window_, fullScreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
          exposed_ = true;
          break;
        case WindowKey::Kind::PrintScreen:
          if (event.key.repeat == 0 && onPrintScreen) {
            Draw(machine.video, true);  // print what the screen holds now
            onPrintScreen(machine.video, *frame_);
          }
          break;
        case WindowKey::Kind::None: break;
      }
      break;
    }
    case SDL_TEXTINPUT: {
      // Alt+Enter arrives as a key; any text it might bring is not typing.
      if (SDL_GetModState() & KMOD_ALT) break;
      for (char code : TranslateText(event.text.text)) machine.keyboard.Push(std::string(1, code));
      break;
    }
    default: break;
  }
}

void WindowHost::Pump(machine::Machine& machine) {
  if (X11DisplayLost() && onClose) onClose();
  const auto now = Clock::now();
  if (now - lastPoll_ >= kPollInterval) {
    lastPoll_ = now;
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(machine, event);
  }
  Draw(machine.video, false);
}

void WindowHost::Idle(machine::Machine& machine, double seconds) {
  if (X11DisplayLost() && onClose) onClose();
  Draw(machine.video, true);
  const int milliseconds = static_cast<int>(std::clamp(std::lround(seconds * 1000.0), 1L, 1000L));
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, milliseconds)) {
    Handle(machine, event);
    while (SDL_PollEvent(&event)) Handle(machine, event);
  }
  lastPoll_ = Clock::now();
  Draw(machine.video, true);
}

void WindowHost::SuspendForChild() {
  // The child program opens a window of its own; ours waits hidden, without taking keys.
  SDL_StopTextInput();
  SDL_HideWindow(window_);
}

void WindowHost::ResumeAfterChild(machine::Machine& machine) {
  SDL_ShowWindow(window_);
  SDL_RaiseWindow(window_);
  SDL_StartTextInput();
  SDL_FlushEvents(SDL_KEYDOWN, SDL_TEXTINPUT);  // keys meant for the child stay with it
  shownGeneration_ = ~std::uint64_t{0};
  exposed_ = true;
  Draw(machine.video, true);
}

}  // namespace zavo::window

#include "faces/launch.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "faces/audio/audio_out.h"
#include "faces/screen_print.h"
#include "faces/terminal/terminal_host.h"
#include "faces/window_face.h"
#include "machine/machine.h"

namespace zavo::faces {
namespace {

enum class Choice { Automatic, Terminal, Window };

// The one running face of the process and the messages waiting for it to close. Shared with
// EndProgram and the exit handler, which can be reached from anywhere.
struct Session {
  std::mutex mutex;
  std::unique_ptr<machine::Host> host;
  std::vector<std::string> messages;
  bool exitHandlerInstalled = false;
  bool closing = false;  // CloseSession is running
};

Session& TheSession() {
  static Session* session = new Session();  // never destroyed: the exit handler may run late
  return *session;
}

void PrintMessages(std::vector<std::string> messages) {
  for (const std::string& message : messages) {
    std::fputs(message.c_str(), stderr);
    if (message.empty() || message.back() != '\n') std::fputc('\n', stderr);
  }
  std::fflush(stderr);
}

// Closes what RunProgram opened, in reverse order, then shows the waiting messages. Messages
// given while closing (by the sound or the face) still wait until the face is gone.
void CloseSession() {
  Session& session = TheSession();
  {
    std::lock_guard lock(session.mutex);
    if (session.host == nullptr || session.closing) return;
    session.closing = true;
  }
  StopSound();  // before the face closes: its messages join the others
  std::unique_ptr<machine::Host> host;
  {
    std::lock_guard lock(session.mutex);
    host = std::move(session.host);
  }
  machine::TheMachine().host = nullptr;
  host.reset();
  std::vector<std::string> messages;
  {
    std::lock_guard lock(session.mutex);
    messages.swap(session.messages);
    session.closing = false;
  }
  PrintMessages(std::move(messages));
}

Choice ChoiceFromEnvironment() {
  const char* value = std::getenv("ZAVO_SCREEN");
  if (value == nullptr || *value == '\0') return Choice::Automatic;
  const std::string_view name(value);
  if (name == "terminal") return Choice::Terminal;
  if (name == "window") return Choice::Window;
  DeferMessage("ZAVO_SCREEN=" + std::string(name) +
               " is not known (terminal or window); choosing by itself");
  return Choice::Automatic;
}

bool DisplayReachable() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

std::unique_ptr<machine::Host> OpenFace(int columns, std::string& why) {
  const Choice choice = ChoiceFromEnvironment();
  // Without a display SDL would fall back to a driver nobody can see; an explicit
  // SDL_VIDEODRIVER still gets its way.
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  const bool canTryWindow = DisplayReachable() || (driver != nullptr && *driver != '\0');
  if (choice == Choice::Window && !canTryWindow) {
    DeferMessage("No display is reachable for a window; using the terminal.");
  } else if (choice == Choice::Window || (choice == Choice::Automatic && canTryWindow)) {
    if (auto window = MakeWindowHost(columns)) return window;
    if (choice == Choice::Window) DeferMessage("No window could be opened; using the terminal.");
  }
  auto terminal = terminal::TerminalHost::Open(why);
  if (terminal == nullptr) return nullptr;
  terminal->onPrintScreen = [](const machine::Video& video) { PrintScreen(video); };
  return terminal;
}

}  // namespace

void DeferMessage(std::string message) {
  Session& session = TheSession();
  {
    std::lock_guard lock(session.mutex);
    if (session.host != nullptr || session.closing) {
      session.messages.push_back(std::move(message));
      return;
    }
  }
  PrintMessages({std::move(message)});
}

int RunProgram(int columns, const std::function<int()>& program) {
  Session& session = TheSession();
  std::string why;
  std::unique_ptr<machine::Host> host = OpenFace(columns, why);
  if (host == nullptr) {
    std::vector<std::string> messages;
    {
      std::lock_guard lock(session.mutex);
      messages.swap(session.messages);
    }
    messages.push_back("Cannot show the screen: " + why + ".");
    PrintMessages(std::move(messages));
    return 1;
  }
  machine::ResetMachine(*host, machine::Clock::Real());
  {
    std::lock_guard lock(session.mutex);
    session.host = std::move(host);
    if (!session.exitHandlerInstalled) {
      // A program that calls std::exit still gives the screen back.
      std::atexit(CloseSession);
      session.exitHandlerInstalled = true;
    }
  }
  StartSound(machine::TheMachine());

  int exitCode = 1;
  try {
    exitCode = program();
  } catch (const ProgramClosed& closed) {
    exitCode = closed.exitCode;
  } catch (const std::exception& error) {
    DeferMessage(std::string("Stopped by an internal error: ") + error.what());
  } catch (...) {
    DeferMessage("Stopped by an internal error.");
  }
  CloseSession();
  return exitCode;
}

void EndProgram(int exitCode) {
  CloseSession();
  std::exit(exitCode);
}

}  // namespace zavo::faces

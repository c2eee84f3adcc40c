/*
 * Shows the machine's screen through curses and feeds typed keys to its keyboard. Pump reads
 * waiting input and then draws; Idle pumps, sleeps in poll until input, a resize or the timeout,
 * and pumps again if something came. Draw composes a whole frame but writes just the cells that
 * differ from the frame last shown, so whatever disturbs the terminal's contents must clear
 * shownValid_. The curses screen, the resize flag and the saved signal action are kept at file
 * level, because a signal handler has no object to work with and one host at a time may own the
 * terminal.
 */
#include "faces/terminal/terminal_host.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string_view>

#include "faces/terminal/keys.h"
#include "faces/terminal/palette.h"
#include "faces/terminal/restore.h"
#include "machine/machine.h"

namespace zavo::terminal {
namespace {

// A resize is noticed without asking curses for a key at every poll: our handler notes it and
// passes the signal on to curses, which then reports KEY_RESIZE.
std::atomic<bool> resizePending{false};
struct sigaction cursesResizeAction {};

// Runs in signal context. The earlier handler is called in the form its flags announce; SIG_DFL
// and SIG_IGN are markers, not functions, and calling them would crash.
void OnResize(int signal) {
  resizePending = true;
  if ((cursesResizeAction.sa_flags & SA_SIGINFO) != 0) {
    if (cursesResizeAction.sa_sigaction != nullptr) cursesResizeAction.sa_sigaction(signal, nullptr, nullptr);
  } else if (cursesResizeAction.sa_handler != SIG_DFL && cursesResizeAction.sa_handler != SIG_IGN &&
             cursesResizeAction.sa_handler != nullptr) {
    cursesResizeAction.sa_handler(signal);
  }
}

// Call after newterm, which installs curses' own SIGWINCH handler: the action saved here is the
// one OnResize passes the signal on to.
void WatchResize() {
  struct sigaction action {};
  action.sa_handler = OnResize;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGWINCH, &action, &cursesResizeAction);
}

void UnwatchResize() { sigaction(SIGWINCH, &cursesResizeAction, nullptr); }

double MonotonicSeconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// A program polling in a loop calls Pump several times a millisecond; asking the terminal more
// often than this only costs system calls.
constexpr double kInputCheckSeconds = 0.0005;

// An interrupted poll returns -1 and counts as no input, just like a timeout. A caller that waits
// must therefore look at resizePending itself.
bool InputWaiting(int timeoutMilliseconds) {
  pollfd fd{STDIN_FILENO, POLLIN, 0};
  return poll(&fd, 1, timeoutMilliseconds) > 0;
}

SCREEN* screen = nullptr;

constexpr int kMinimumRows = machine::kRows;

}  // namespace

// The order matters: the locale is set before newterm so that curses knows the character encoding,
// and the terminal modes are saved before newterm changes them.
std::unique_ptr<TerminalHost> TerminalHost::Open(std::string& why) {
  if (screen != nullptr) {
    why = "the terminal is already in use";
    return nullptr;
  }
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
    why = "standard input and output are not a terminal";
    return nullptr;
  }
  std::setlocale(LC_CTYPE, "");
  std::unique_ptr<TerminalHost> host(new TerminalHost());
  const char* codeset = nl_langinfo(CODESET);
  host->unicode_ = codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 ||
                                          std::strcmp(codeset, "utf8") == 0);

  SaveTerminalModes(STDOUT_FILENO);
  screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) {
    const char* term = std::getenv("TERM");
    why = std::string("the terminal type \"") + (term != nullptr ? term : "") +
          "\" is unknown; set TERM to match the terminal";
    return nullptr;
  }
  // From here the destructor has a screen to give back; after the earlier returns open_ is false
  // and it does nothing.
  host->open_ = true;
  ArmTerminalRestore();
  WatchResize();
  raw();  // Ctrl+C and Ctrl+P are keys of the game, not signals
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  // Makes get_wch return ERR when nothing is waiting, which is what ends the loop in ReadInput.
  nodelay(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  set_escdelay(25);
  curs_set(0);
  // 16 x 16 colours need 256 pairs. Pair 0 is the terminal's default and is left alone. With fewer
  // colours or pairs colours_ stays false: PutCell falls back on reverse and bold, and
  // CanShowGraphics answers no.
  if (has_colors() && start_color() == OK && COLORS >= 16 && COLOR_PAIRS >= 256) {
    for (int background = 0; background < 16; ++background) {
      for (int foreground = 0; foreground < 16; ++foreground) {
        const int pair = ColourPair(foreground, background);
        if (pair != 0) init_pair(pair, CursesColour(foreground), CursesColour(background));
      }
    }
    host->colours_ = true;
  }
  return host;
}

TerminalHost::~TerminalHost() {
  if (!open_) return;
  // A suspended host has already called endwin.
  if (!suspended_) {
    attr_set(A_NORMAL, 0, nullptr);
    curs_set(1);
    endwin();
  }
  UnwatchResize();
  DisarmTerminalRestore();
  delscreen(screen);
  screen = nullptr;
}

void TerminalHost::Pump(machine::Machine& machine) {
  if (suspended_) return;
  ReadInput(machine);
  Draw(machine.video);
}

void TerminalHost::Idle(machine::Machine& machine, double seconds) {
  Pump(machine);
  if (suspended_ || resizePending) return;
  // Never less than a millisecond, so a polling loop cannot turn into a busy one.
  const double wait = std::max(seconds, 0.001);
  // Rounds up, so 0.0162 s waits 17 ms; the cap of 1,000,000 ms keeps the conversion to int in
  // range.
  const int milliseconds = static_cast<int>(std::min(std::ceil(wait * 1000.0), 1.0e6));
  const bool input = InputWaiting(milliseconds);
  lastInputCheck_ = MonotonicSeconds();
  if (input || resizePending) {
    // Undoes the time just noted; otherwise ReadInput would find its last check too recent and
    // return without reading the key that ended the wait.
    lastInputCheck_ = -1.0;
    Pump(machine);
  }
}

void TerminalHost::ReadInput(machine::Machine& machine) {
  // A resize skips both the time limit and the poll: KEY_RESIZE comes from curses itself, so
  // standard input may have nothing to show for it.
  if (!resizePending.exchange(false)) {
    const double now = MonotonicSeconds();
    if (now - lastInputCheck_ < kInputCheckSeconds) return;
    lastInputCheck_ = now;
    if (!InputWaiting(0)) return;
  }
  for (;;) {
    wint_t ch = 0;
    const int result = get_wch(&ch);
    if (result == ERR) break;
    Handle(machine, result, static_cast<unsigned>(ch));
  }
}

// `result` tells a curses key code (KEY_CODE_YES) from a character (OK). Calls itself for what was
// read after an ESC but did not belong to its sequence.
void TerminalHost::Handle(machine::Machine& machine, int result, unsigned ch) {
  DecodedKey decoded;
  if (result == KEY_CODE_YES) {
    if (ch == KEY_RESIZE) {
      // Curses has already updated LINES and COLS; the next Draw only has to start afresh.
      shownValid_ = false;
      return;
    }
    decoded = DecodeCursesKey(static_cast<int>(ch));
  } else if (ch == 27) {
    // curses waited its escape delay and did not know what follows: a sequence of a terminal
    // that does not match its description, or ESC alone.
    std::string rest;
    int pendingResult = ERR;
    wint_t pending = 0;
    while (rest.size() < 16) {
      wint_t next = 0;
      const int got = get_wch(&next);
      if (got == ERR) break;
      if (got != OK || next >= 128) {
        // This key is already taken from curses, so it is kept and handled after the sequence
        // instead of being lost.
        pendingResult = got;
        pending = next;
        break;
      }
      rest.push_back(static_cast<char>(next));
      // A byte from 0x40 to 0x7E ends a sequence: "[24~" stops at "~". The opening "[" is in that
      // range too, hence the minimum of two characters, and "[[" goes on because one more
      // character follows it.
      if (rest.size() >= 2 && next >= 0x40 && next <= 0x7E && rest != "[[") break;
    }
    std::size_t used = 0;
    decoded = DecodeEscapeSequence(rest, used);
    // Nothing was recognised: ESC counts as a key of its own, and the loop below handles all the
    // collected characters as separate keys.
    if (used == 0) decoded = DecodedKey::Of("\x1b");
    if (decoded.kind == DecodedKey::Kind::Key) machine.keyboard.Push(decoded.key);
    if (decoded.kind == DecodedKey::Kind::PrintScreen && onPrintScreen) onPrintScreen(machine.video);
    for (std::size_t i = used; i < rest.size(); ++i) {
      Handle(machine, OK, static_cast<unsigned char>(rest[i]));
    }
    if (pendingResult != ERR) Handle(machine, pendingResult, static_cast<unsigned>(pending));
    return;
  } else {
    decoded = DecodeCharacter(static_cast<char32_t>(ch));
  }
  if (decoded.kind == DecodedKey::Kind::Key) {
    machine.keyboard.Push(decoded.key);
  } else if (decoded.kind == DecodedKey::Kind::PrintScreen && onPrintScreen) {
    onPrintScreen(machine.video);
  }
}

void TerminalHost::DrawTooSmall(int needColumns) {
  attr_set(A_NORMAL, 0, nullptr);
  erase();
  curs_set(0);
  shownCursor_ = -1;
  const std::string lines[] = {
      "Please make the terminal",
      "at least " + std::to_string(needColumns) + " x " + std::to_string(kMinimumRows),
      "(it is " + std::to_string(COLS) + " x " + std::to_string(LINES) + " now)",
  };
  const int top = std::max(0, (LINES - 3) / 2);
  for (int i = 0; i < 3 && top + i < LINES; ++i) {
    const std::string& line = lines[i];
    // Cut to the terminal's width so that no line wraps: at 20 columns the 24-character first line
    // shows 20 characters from column 0.
    const int width = std::min<int>(static_cast<int>(line.size()), COLS);
    mvaddnstr(top + i, std::max(0, (COLS - width) / 2), line.c_str(), width);
  }
  refresh();
}

void TerminalHost::PutCell(int y, int x, const TermCell& cell) {
  char32_t glyph = cell.glyph;
  int pair = 0;
  attr_t attributes = A_NORMAL;
  if (colours_) {
    if (cell.foreground == 0 && cell.background == 0) {
      pair = BlackOnBlackStandIn();
      glyph = U' ';
    } else {
      pair = ColourPair(cell.foreground, cell.background);
    }
  } else if (MonochromeReverse(cell.foreground, cell.background)) {
    attributes = A_REVERSE;
  } else if (cell.foreground >= 8) {
    attributes = A_BOLD;
  }
  wchar_t text[2] = {unicode_ ? static_cast<wchar_t>(glyph)
                              : static_cast<wchar_t>(AsciiStandIn(glyph)),
                     L'\0'};
  cchar_t out;
  setcchar(&out, text, attributes, static_cast<short>(pair), nullptr);
  mvadd_wch(y, x, &out);
}

void TerminalHost::Draw(const machine::Video& video) {
  const int needColumns = video.mode == machine::ScreenMode::Graphics ? 40 : video.columns;
  if (LINES < kMinimumRows || COLS < needColumns) {
    // The message is drawn once, then again only after a resize or a resume has cleared
    // shownValid_.
    if (!shownValid_ || !tooSmallShown_) DrawTooSmall(needColumns);
    tooSmallShown_ = true;
    shownValid_ = true;
    return;
  }
  // The message is still on the terminal, so shown_ no longer describes it and comparing cells
  // would leave remains.
  if (tooSmallShown_) {
    tooSmallShown_ = false;
    shownValid_ = false;
  }
  const bool cursorShown = video.cursorVisible && video.mode == machine::ScreenMode::Text;
  // Row 5, column 12 becomes 512; -1 stands for hidden, so one comparison covers both position and
  // visibility.
  const int cursor = cursorShown ? video.cursorRow * 100 + video.cursorColumn : -1;
  if (shownValid_ && video.generation == shownGeneration_ && cursor == shownCursor_) return;

  const Frame frame = ComposeFrame(video);
  // Another column count moves the left margin, so old and new cells no longer share positions.
  const bool full = !shownValid_ || frame.columns != shown_.columns;
  if (full) {
    attr_set(A_NORMAL, 0, nullptr);
    erase();
    // Makes the next refresh repaint the real terminal from nothing, also over text curses does
    // not know of, such as a child's output.
    clearok(curscr, TRUE);
  }
  const int top = (LINES - machine::kRows) / 2;
  // Centres the frame: 80 columns on a terminal of 100 start at x = 10. Frame cells count from 1,
  // curses from 0.
  const int left = (COLS - frame.columns) / 2;
  for (int row = 1; row <= machine::kRows; ++row) {
    for (int column = 1; column <= frame.columns; ++column) {
      const TermCell& cell = frame.At(row, column);
      if (full || !(cell == shown_.At(row, column))) PutCell(top + row - 1, left + column - 1, cell);
    }
  }
  if (cursor != shownCursor_ || full) curs_set(cursorShown ? 1 : 0);
  if (cursorShown) {
    // Comes after the cells, since each PutCell moves the curses cursor; refresh leaves the
    // terminal's cursor where it was last put.
    move(top + std::clamp(video.cursorRow, 1, machine::kRows) - 1,
         left + std::clamp(video.cursorColumn, 1, frame.columns) - 1);
  }
  refresh();
  shown_ = frame;
  shownValid_ = true;
  shownGeneration_ = video.generation;
  shownCursor_ = cursor;
}

void TerminalHost::SuspendForChild() {
  if (!open_ || suspended_) return;
  // Keeps curses' terminal modes for reset_prog_mode in ResumeAfterChild; it must come before
  // endwin, which puts the ordinary modes back.
  def_prog_mode();
  attr_set(A_NORMAL, 0, nullptr);
  curs_set(1);
  endwin();
  suspended_ = true;
}

void TerminalHost::ResumeAfterChild(machine::Machine& machine) {
  if (!open_ || !suspended_) return;
  reset_prog_mode();
  suspended_ = false;
  // Forces a full redraw, whose refresh also brings curses back from endwin.
  shownValid_ = false;
  resizePending = true;  // the size may have changed while the child had the terminal
  Pump(machine);
}

}  // namespace zavo::terminal

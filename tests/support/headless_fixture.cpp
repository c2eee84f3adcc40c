/*
 * Gives each test a private current folder and a reset machine, and turns the machine's screen
 * into text that can be compared. SetUp remembers the old folder, moves into a new one and starts
 * the clock at noon; TearDown moves back and deletes it. The screen helpers read the video cells
 * and pass their CP437 codes through Unicode to UTF-8, while the file helpers use plain names that
 * resolve inside the temporary folder.
 */
#include "tests/support/headless_fixture.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <random>

#include "platform/cp437.h"

namespace zavo::test {
namespace fs = std::filesystem;

namespace {

// Each continuation byte carries six bits. U+2500, the line "─", takes the three-byte branch and
// becomes E2 94 80.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// The process id separates test programs running at once, the counter separates tests within one,
// and the random part avoids folders left by an earlier process with the same id. An existing name
// makes create_directory return false, and the loop tries another.
fs::path MakeTempFolder() {
  static std::atomic<unsigned> counter{0};
  std::random_device random;
  for (;;) {
    const fs::path candidate = fs::temp_directory_path() /
                               ("zavo-test-" + std::to_string(::getpid()) + "-" +
                                std::to_string(counter++) + "-" + std::to_string(random() % 100000));
    std::error_code error;
    if (fs::create_directory(candidate, error)) return candidate;
  }
}

}  // namespace

std::string Utf8(std::string_view cp437) {
  std::string out;
  // The cast keeps codes from 128 up positive where char is signed.
  for (const char c : cp437) AppendUtf8(out, Cp437ToUnicode(static_cast<std::uint8_t>(c)));
  return out;
}

void HeadlessTest::SetUp() {
  previous_ = fs::current_path();
  folder = MakeTempFolder();
  fs::current_path(folder);
  machine::ResetMachine(host, machine::Clock::Virtual(kNoon));
}

void HeadlessTest::TearDown() {
  std::error_code error;
  // Leave the folder before deleting it. The error_code overloads keep cleanup from throwing.
  fs::current_path(previous_, error);
  // Leave read-only bits from a test behind us: make everything removable first.
  for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::end(it);
       it.increment(error)) {
    // Rights are added before the iterator advances, because advancing is what opens a subfolder.
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
  }
  fs::remove_all(folder, error);
}

machine::Machine& HeadlessTest::Restart(double secondsSinceMidnight) {
  return machine::ResetMachine(host, machine::Clock::Virtual(secondsSinceMidnight));
}

// Rows count from 1, and one outside the screen gives an empty string. The result has one
// character per column but may have more bytes, as "─" takes three.
std::string HeadlessTest::Row(int row) {
  const auto& video = M().video;
  std::string out;
  if (row < 1 || row > machine::kRows) return out;
  for (int column = 1; column <= video.columns; ++column) {
    AppendUtf8(out, Cp437ToUnicode(video.At(row, column).code));
  }
  return out;
}

// Removing single bytes cannot split a character, since UTF-8 never uses 0x20 inside a longer
// sequence.
std::string HeadlessTest::RowTrimmed(int row) {
  std::string text = Row(row);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

int HeadlessTest::Cell(int row, int column) { return M().video.At(row, column).code; }

int HeadlessTest::Attr(int row, int column) { return M().video.At(row, column).attribute; }

std::string HeadlessTest::Screen() {
  std::string out;
  for (int row = 1; row <= machine::kRows; ++row) out += Row(row) + "\n";
  return out;
}

void HeadlessTest::WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void HeadlessTest::WriteFile(const std::string& name, const std::string& text) {
  WriteFile(name, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// A missing file and an empty one both give an empty vector, so check existence separately where
// it matters.
std::vector<std::uint8_t> HeadlessTest::ReadFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string HeadlessTest::ReadText(const std::string& name) {
  const auto bytes = ReadFile(name);
  return {bytes.begin(), bytes.end()};
}

}  // namespace zavo::test

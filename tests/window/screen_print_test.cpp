// The screen-print key's text file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "faces/screen_print.h"

namespace zavo::faces {
namespace {

// The first line is 2 glyphs, 37 blanks and the x, which makes 40 columns. Its size() counts
// bytes, and skipping one more passes its line end, so the three line ends compared are those of
// rows 2, 3 and 4. Row 3 holds just the nul and is trimmed like a blank row.
TEST(ScreenAsText, TwentyFiveUtf8LinesWithoutTrailingBlanks) {
  auto video = std::make_unique<machine::Video>();
  video->columns = 40;
  video->At(1, 1).code = 218;   // ┌
  video->At(1, 2).code = 196;   // ─
  video->At(1, 40).code = 'x';  // the last column is kept
  video->At(3, 5).code = 0;     // a nul shows as a blank
  const std::string text = ScreenAsText(*video);
  std::istringstream lines(text);
  std::string first;
  std::getline(lines, first);
  EXPECT_EQ(first, "┌─" + std::string(37, ' ') + "x");
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 25);
  EXPECT_EQ(text.substr(first.size() + 1, 3), "\n\n\n");  // empty rows stay, as empty lines
}

// PrintScreen is given no folder and writes to the working directory, so the test moves into one
// of its own. Number 1 is taken, which makes 2 the first free one.
TEST(PrintScreen, SavesNumberedFilesWithoutOverwriting) {
  const auto folder = std::filesystem::temp_directory_path() / ("zavo-print-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  std::ofstream("zavo-print-1.txt") << "kept";
  auto video = std::make_unique<machine::Video>();
  video->At(2, 3).code = 'Q';
  EXPECT_EQ(PrintScreen(*video), "zavo-print-2.txt");
  EXPECT_EQ(PrintScreen(*video), "zavo-print-3.txt");
  std::ifstream kept("zavo-print-1.txt");
  std::string word;
  kept >> word;
  EXPECT_EQ(word, "kept");
  std::ifstream printed("zavo-print-2.txt");
  std::stringstream content;
  content << printed.rdbuf();
  EXPECT_EQ(content.str(), ScreenAsText(*video));
  // The working directory belongs to the whole process, so it is put back before the folder under
  // it is removed.
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace zavo::faces

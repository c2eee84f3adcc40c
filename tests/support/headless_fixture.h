// The fixture of tests that run code on the virtual PC: a fresh machine with the headless face
// and a virtual clock at 12:00:00, and a fresh empty current folder for every test.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "faces/headless/headless.h"
#include "machine/machine.h"

namespace zavo::test {

class HeadlessTest : public ::testing::Test {
 protected:
  static constexpr double kNoon = 12 * 3600.0;

  void SetUp() override;
  void TearDown() override;

  // A fresh machine whose clock starts at `secondsSinceMidnight` (the face is kept).
  machine::Machine& Restart(double secondsSinceMidnight);
  machine::Machine& M() { return machine::TheMachine(); }

  // The text of a screen row (its `columns` cells) as UTF-8.
  std::string Row(int row);
  // The text of a row without the blanks that end it.
  std::string RowTrimmed(int row);
  int Cell(int row, int column);  // code of the character
  int Attr(int row, int column);  // PC attribute
  std::string Screen();           // every row, each ended by "\n"

  // A file of the current (temporary) folder.
  void WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes);
  void WriteFile(const std::string& name, const std::string& text);
  std::vector<std::uint8_t> ReadFile(const std::string& name);
  std::string ReadText(const std::string& name);

  headless::HeadlessHost host;
  std::filesystem::path folder;  // the temporary current folder

 private:
  std::filesystem::path previous_;
};

// UTF-8 of CP437 bytes, for comparing screen text.
std::string Utf8(std::string_view cp437);

}  // namespace zavo::test

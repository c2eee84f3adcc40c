/*
 * Checks how numbers become text, in free form by FormatNumber and to a pattern by FormatFixed,
 * and then how PutNumber and PutFormatted place that text on the screen. Only the last part needs
 * the headless machine.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/console.h"
#include "tests/support/headless_fixture.h"

namespace zavo {
namespace {

struct NumberCase {
  float value;
  const char* text;
};

TEST(FormatNumber, SignPlaceShortestDigitsAndOneBlank) {
  // A blank stands where the minus sign would be, and one blank follows. Seven significant digits
  // are kept, so 1234567 is shown in full, while 12345678 needs an exponent and is rounded to
  // 1.234568E+07.
  const NumberCase cases[] = {
      {0.0f, " 0 "},       {-0.0f, " 0 "},          {60.0f, " 60 "},      {-3.0f, "-3 "},
      {10.0f, " 10 "},     {9.99f, " 9.99 "},       {0.5f, " 0.5 "},      {-0.25f, "-0.25 "},
      {1.23f, " 1.23 "},   {0.001f, " 0.001 "},     {9.999f, " 9.999 "},  {1234567.0f, " 1234567 "},
      {0.1f, " 0.1 "},     {3.1415926f, " 3.141593 "}, {12345678.0f, " 1.234568E+07 "},
      {1e-5f, " 1E-05 "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatNumber(c.value), c.text) << c.value;
  }
}

TEST(FormatFixed, RightAlignedAndRounded) {
  struct Case {
    const char* format;
    float value;
    const char* text;
  };
  // A value that rounds to zero loses its minus sign, as -0.001 does. Rounding can also add a
  // digit: 9.999 becomes 10.00 and fills all five places.
  const Case cases[] = {
      {"##.##", 1.23f, " 1.23"},   {"##.##", 0.0f, " 0.00"},    {"##.##", 0.28f, " 0.28"},
      {"##.##", 10.0f, "10.00"},   {"##.##", 9.999f, "10.00"},  {"##.##", 2.466f, " 2.47"},
      {"##.##", -1.5f, "-1.50"},   {"##.##", -0.001f, " 0.00"}, {"##.###", 9.999f, " 9.999"},
      {"##.###", 0.001f, " 0.001"}, {"##.###", 10.0f, "10.000"}, {"##.###", 1.2345f, " 1.235"},
      {"##.##", 123.4f, "123.40"},  // too wide: shown whole, never cut
      // Exactly halfway (these singles are exact): away from zero, not to the even neighbour.
      {"##.##", 0.125f, " 0.13"},   {"##.##", 0.625f, " 0.63"},  {"##.##", -0.125f, "-0.13"},
      {"##.###", 0.0625f, " 0.063"}, {"##.###", 2.0625f, " 2.063"}, {"##.##", 0.375f, " 0.38"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatFixed(c.format, c.value), c.text) << c.format << " " << c.value;
  }
}

TEST(FormatFixed, WidthIsTheFormatsWidth) {
  for (const float value : {0.0f, 0.5f, 1.0f, 5.55f, 9.99f}) {
    EXPECT_EQ(FormatFixed("##.##", value).size(), 5u);
    EXPECT_EQ(FormatFixed("##.###", value).size(), 6u);
  }
}

class PutNumberOnScreen : public test::HeadlessTest {};

TEST_F(PutNumberOnScreen, CouponLineKeepsOneBlankEachSide) {
  SetTextScreen(40);
  MoveCursor(3, 4);
  PutText("FOR $");
  PutNumber(10.0f);
  PutLine("may be redeemed");
  // The blanks around 10 come from the number itself, its sign place and its trailing blank;
  // neither text beside it has one.
  EXPECT_EQ(RowTrimmed(3), "   FOR $ 10 may be redeemed");
  MoveCursor(23, 17);
  PutFormatted("##.##", 1.23f);
  EXPECT_EQ(RowTrimmed(23), std::string(16, ' ') + " 1.23");
}

}  // namespace
}  // namespace zavo

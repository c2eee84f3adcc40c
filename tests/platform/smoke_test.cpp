/*
 * Runs the basic calls once on the headless machine: text lands where the cursor was put, scripted
 * keys come back in order until none are left, and a wait lasts at least as long as asked.
 */
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "tests/support/headless_fixture.h"

namespace zavo {
namespace {

class Smoke : public test::HeadlessTest {};

TEST_F(Smoke, PrintsReadsKeysAndWaits) {
  SetTextScreen(40);
  MoveCursor(3, 5);
  PutLine("hello");
  EXPECT_EQ(RowTrimmed(3), "    hello");
  host.TypeKeys({"a", kKeyUp});
  EXPECT_EQ(ReadKey(), "a");
  EXPECT_EQ(ReadKey(), kKeyUp);
  EXPECT_EQ(ReadKey(), "");
  const float start = SecondsClock();
  WaitSeconds(1.0f);
  EXPECT_GE(SecondsSince(start), 1.0f);
}

}  // namespace
}  // namespace zavo

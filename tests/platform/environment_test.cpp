/*
 * Checks how FindEnvironmentVariable looks up a name in the machine's list of NAME=value entries.
 * Two tests replace that list directly, while the last one changes the process environment and
 * restarts the machine to have it read.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/environment.h"
#include "tests/support/headless_fixture.h"

namespace zavo {
namespace {

class Environment : public test::HeadlessTest {};

TEST_F(Environment, LookupRule) {
  struct Case {
    const char* entry;
    std::optional<std::string> value;  // of BLASTER
  };
  // Blanks between the name and "=" are skipped, but a tab is not, and the value keeps its leading
  // blanks. An empty value is still a value, unlike nullopt for no match.
  const Case cases[] = {
      {"BLASTER=A220 I5 D1", "A220 I5 D1"},
      {"BLASTER =A220 I5 D1", "A220 I5 D1"},
      {"BLASTER   =A220", "A220"},
      {"BLASTER=", ""},
      {"BLASTER= A220", " A220"},
      {"blaster=A220 I5 D1", std::nullopt},
      {"BLASTERX=A220", std::nullopt},
      {"BLASTER X=A220", std::nullopt},
      {"BLASTER", std::nullopt},
      {"BLASTE=A220", std::nullopt},
      {"XBLASTER=A220", std::nullopt},
      {"BLASTER\t=A220", std::nullopt},
  };
  for (const auto& c : cases) {
    M().environment = {"PATH=/bin", c.entry, "HOME=/root"};
    EXPECT_EQ(FindEnvironmentVariable("BLASTER"), c.value) << c.entry;
  }
}

TEST_F(Environment, FirstMatchingEntryWinsAndLongerNamesAreSkipped) {
  M().environment = {"BLASTERX=A330", "BLASTER=A220", "BLASTER=A240"};
  EXPECT_EQ(FindEnvironmentVariable("BLASTER"), "A220");
  EXPECT_EQ(FindEnvironmentVariable(""), std::nullopt);
}

TEST_F(Environment, TheBlockComesFromTheProcess) {
  ::setenv("ZAVO_ENV_PROBE", "on", 1);
  // The variable must be set before this, as the list is filled at the restart.
  Restart(kNoon);
  EXPECT_EQ(FindEnvironmentVariable("ZAVO_ENV_PROBE"), "on");
  ::unsetenv("ZAVO_ENV_PROBE");
  EXPECT_FALSE(M().programDirectory.empty());
}

}  // namespace
}  // namespace zavo

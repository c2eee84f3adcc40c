#include <gtest/gtest.h>

#include "sound/card_settings.h"
#include "tests/sound/sound_fixture.h"

namespace zavo::test {
namespace {

struct BlasterCase {
  const char* entry;  // the environment entry, or nullptr for none
  std::uint16_t code;
  std::uint16_t port, irq, dma;  // the settings afterwards, from the start values
};

const BlasterCase kCases[] = {
    {"BLASTER=A220 I5 D1 T3", 0, 0x220, 5, 1},
    {"BLASTER=A240 I7 D3 M330 T6", 0, 0x240, 7, 3},
    {"BLASTER=a220 i7 d3", 0, 0x220, 7, 3},
    {"BLASTER=A22F I5 D1", 0, 0x220, 5, 1},
    {"BLASTER=A210 I2 D0", 0, 0x210, 2, 0},
    {"BLASTER=A26F I15 D3", 0, 0x260, 15, 3},
    {"BLASTER=A10220 I5 D1", 0, 0x220, 5, 1},  // the leading digit shifts out of 16 bits
    {"BLASTER=T3 D1 I5 A220", 0, 0x220, 5, 1},  // keys in any order
    {"BLASTER=XA230 I5 D1", 0, 0x230, 5, 1},  // a letter anywhere, not only at a word start
    {"BLASTER =A220 I5 D1", 0, 0x220, 5, 1},   // blanks before "="
    {"BLASTER=A280 I5 D1", 2, 0x220, 0, 1},
    {"BLASTER=A200 I5 D1", 2, 0x220, 0, 1},
    {"BLASTER=A320 I5 D1", 2, 0x220, 0, 1},
    {"BLASTER=A 220 I5 D1", 2, 0x220, 0, 1},
    {"BLASTER=A220, I5 D1", 2, 0x220, 0, 1},
    {"BLASTER=I5 D1", 2, 0x220, 0, 1},
    {"BLASTER=", 2, 0x220, 0, 1},
    {"BLASTER=A240 I1 D1", 3, 0x240, 0, 1},  // keys before the failing one are kept
    {"BLASTER=A240 I16 D1", 3, 0x240, 0, 1},
    {"BLASTER=A240 IA D1", 3, 0x240, 0, 1},
    {"BLASTER=A220 D1", 3, 0x220, 0, 1},
    {"BLASTER=A240 I65541 D1", 0, 0x240, 5, 1},  // decimal digits wrap in 16 bits too
    {"BLASTER=A240 I5 D4", 4, 0x240, 5, 1},
    {"BLASTER=A240 I5", 4, 0x240, 5, 1},
    {"BLASTER=A240 I5 D", 4, 0x240, 5, 1},
    {"blaster=A240 I5 D1", 1, 0x220, 0, 1},
    {"BLASTERX=A240 I5 D1", 1, 0x220, 0, 1},
    {nullptr, 1, 0x220, 0, 1},
};

class BlasterTest : public SoundTest, public ::testing::WithParamInterface<BlasterCase> {};

TEST_P(BlasterTest, CodeAndSettings) {
  const BlasterCase& c = GetParam();
  M().environment = {"PATH=C:\\DOS"};
  if (c.entry) M().environment.push_back(c.entry);
  CardSettings settings;
  EXPECT_EQ(ParseBlasterVariable(settings), c.code);
  EXPECT_EQ(settings.basePort, c.port);
  EXPECT_EQ(settings.irq, c.irq);
  EXPECT_EQ(settings.dmaChannel, c.dma);
  EXPECT_EQ(settings.fmIndexDelay, 100);
  EXPECT_EQ(settings.fmDataDelay, 600);
}

INSTANTIATE_TEST_SUITE_P(Cases, BlasterTest, ::testing::ValuesIn(kCases));

TEST_F(SoundTest, LaterPassKeepsFieldsOfEarlierPassUntilReplaced) {
  CardSettings settings;
  M().environment = {"BLASTER=A240 I7 D3"};
  ASSERT_EQ(ParseBlasterVariable(settings), 0);
  M().environment = {"BLASTER=A260 I9"};
  EXPECT_EQ(ParseBlasterVariable(settings), 4);
  EXPECT_EQ(settings.basePort, 0x260);
  EXPECT_EQ(settings.irq, 9);
  EXPECT_EQ(settings.dmaChannel, 3);
}

}  // namespace
}  // namespace zavo::test

/*
 * Fills an instrument bank three times over and checks that each pass gives the same records,
 * whatever the bank held before. Four of the ten filled records are compared byte by byte.
 */
#include <gtest/gtest.h>

#include "sound/instrument_bank.h"

namespace zavo {
namespace {

TEST(InstrumentBank, EveryFillGivesTheSameTenRecordsAndZeroesTheRest) {
  FmInstrumentBank bank;
  for (auto& record : bank) record.fill(0x5A);  // whatever an earlier pass left
  for (int pass = 0; pass < 3; ++pass) {
    LoadInstrumentBank(bank);
    EXPECT_EQ(bank[0], (FmInstrument{0x21, 0x11, 0x4C, 0x00, 0xF1, 0xF2, 0x63, 0x72, 0x00, 0x00, 0x04}));
    EXPECT_EQ(bank[5], (FmInstrument{0x1F, 0x10, 0x11, 0xFF, 0x5F, 0x90, 0x5B, 0x3B, 0x0F, 0xFF, 0xFE}));
    EXPECT_EQ(bank[7], (FmInstrument{0x41, 0x91, 0x83, 0x00, 0x65, 0x32, 0x05, 0x74, 0x00, 0x00, 0x0A}));
    EXPECT_EQ(bank[9], (FmInstrument{0x01, 0x13, 0x8D, 0x00, 0x51, 0x52, 0x53, 0x7C, 0x01, 0x00, 0x0C}));
    for (int record = 0; record < 10; ++record) {
      // The literals above give only 11 of the 16 bytes, so the tail is checked in all ten
      // records.
      for (int byte = 11; byte < 16; ++byte) EXPECT_EQ(bank[record][byte], 0);
    }
    for (int record = 10; record < 128; ++record) EXPECT_EQ(bank[record], FmInstrument{}) << record;
  }
}

}  // namespace
}  // namespace zavo

// ParseBlasterVariable: the card description in the BLASTER environment variable.
#include <optional>
#include <string>
#include <string_view>

#include "platform/environment.h"
#include "sound/card_settings.h"

namespace zavo {
namespace {

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The number right after the first `letter` (either case) of `value`, in `base` 10 or 16,
// accumulated in 16 bits like the original register arithmetic. Nothing when the letter is
// missing, the number is empty or holds a character that is no digit of the base.
std::optional<std::uint16_t> NumberAfter(std::string_view value, char letter, int base) {
  std::size_t at = 0;
  while (at < value.size() && Upper(value[at]) != letter) ++at;
  if (at == value.size()) return std::nullopt;
  ++at;
  std::uint16_t number = 0;
  std::size_t digits = 0;
  for (; at < value.size() && !IsBlank(value[at]); ++at, ++digits) {
    const char c = Upper(value[at]);
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0) return std::nullopt;
    number = static_cast<std::uint16_t>(number * base + digit);
  }
  if (digits == 0) return std::nullopt;
  return number;
}

}  // namespace

std::uint16_t ParseBlasterVariable(CardSettings& settings) {
  const std::optional<std::string> value = FindEnvironmentVariable("BLASTER");
  if (!value) return kBlasterMissing;

  const auto port = NumberAfter(*value, 'A', 16);
  if (!port || (*port >> 8) != 2 || ((*port >> 4) & 0xF) < 1 || ((*port >> 4) & 0xF) > 6)
    return kBlasterBadPort;
  settings.basePort = static_cast<std::uint16_t>(*port & 0xFFF0);

  const auto irq = NumberAfter(*value, 'I', 10);
  if (!irq || *irq < 2 || *irq > 15) return kBlasterBadIrq;
  settings.irq = *irq;

  const auto dma = NumberAfter(*value, 'D', 10);
  if (!dma || *dma > 3) return kBlasterBadDma;
  settings.dmaChannel = *dma;
  return kBlasterOk;
}

}  // namespace zavo

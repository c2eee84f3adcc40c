/*
 * Classifies key strings; the letter, Enter and ESC tests need exactly one character,
 * GoesToBeatKeys looks only at the first.
 */
#include "playing/playback_keys.h"

namespace zavo {

bool IsLetterKey(std::string_view key, char lower) {
  return key.size() == 1 && (key[0] == lower || key[0] == lower - 'a' + 'A');
}

bool IsEnterKey(std::string_view key) { return key.size() == 1 && key[0] == kEnterKey; }

bool IsEscapeKey(std::string_view key) { return key.size() == 1 && key[0] == kEscapeKey; }

bool GoesToBeatKeys(std::string_view key) {
  // Without the unsigned cast, codes from 128 up would compare as negative where char is signed.
  return !key.empty() && static_cast<unsigned char>(key[0]) > 'A';
}

}  // namespace zavo

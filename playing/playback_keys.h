// Key tests shared by the two forms of the playback screen.
#pragma once
#include <string>
#include <string_view>

namespace zavo {

inline constexpr char kEnterKey = 13;
inline constexpr char kEscapeKey = 27;

// The letter `lower` in either case, as a key of its own.
bool IsLetterKey(std::string_view key, char lower);
bool IsEnterKey(std::string_view key);
bool IsEscapeKey(std::string_view key);
// Keys whose first character has a code above 65 ("A") also go to the beat keys.
bool GoesToBeatKeys(std::string_view key);

}  // namespace zavo

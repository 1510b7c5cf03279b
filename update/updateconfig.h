#pragma once

#include <string_view>

// Everything the update check shares with the update server lives here, so the
// server's counterpart has one place to compare against.
namespace quillon {

// Reserved example domain until the project runs its own update server.
inline constexpr std::string_view updateServerHost = "update.example.com";

// The edition label sent as "uid"; the same for every installation.
inline constexpr std::string_view updateUidLabel = "QLN2026STD";

inline constexpr std::string_view updateAppName = "Quillon";
inline constexpr std::string_view updateOsName = "Win64";

// Shared secret that signs the request; it goes into the token only and is
// never shown or sent.
inline constexpr std::string_view updateKey = "vozfq2jspqy-q0xhkjbyl1v-h3ho26izmzn-fyrlg0sst9yk";

constexpr bool IsUpdateKeyText(std::string_view key) {
  if (key.size() != 48) {
    return false;
  }
  for (const char c : key) {
    const bool allowed = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    if (!allowed) {
      return false;
    }
  }
  return true;
}
static_assert(IsUpdateKeyText(updateKey), "the server expects 48 of [a-z0-9-]");

}  // namespace quillon

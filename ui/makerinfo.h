#pragma once

// Who makes the program and where users find them: the only place these
// addresses and names are written down.
namespace quillon::maker {

inline constexpr char kProductName[] = "Quillon";
inline constexpr char kMakerName[] = "QUILLON MAKERS";
inline constexpr char kWebSite[] = "https://www.example.com";
inline constexpr char kForumPage[] = "https://forum.example.org/bbs";
inline constexpr char kContactMail[] = "maker@example.com";

}  // namespace quillon::maker

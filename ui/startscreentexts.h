#pragma once

// The start screen's own texts, shared by the window and the plain page view.
namespace quillon {

inline constexpr char startScreenCaption[] = "Check Update";
inline constexpr char programNameText[] = "Quillon";
inline constexpr char checkingText[] = "Checking latest version . . . . . . (need internet)";
inline constexpr char okText[] = "OK";

}  // namespace quillon

// The saver's side of the operating system's screen-saver services: the platform test, the user's
// desktop setting that asks for a password, the password check when the saver closes, the "a
// screen saver runs" flag, the saver window's place in the stacking order and the password change.
// Every routine acts only on the platform where the saver itself asks for the password; elsewhere
// (Linux among them) the system's locker does this work and the routines leave it alone.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/saver_system.h"
#include "settings/registry.h"

namespace orv::shell {

inline constexpr std::int32_t kHiveCurrentUser = 1;
inline constexpr std::string_view kDesktopKey = "Control Panel\\Desktop";
inline constexpr std::string_view kUsePasswordValue = "ScreenSaveUsePassword";
inline constexpr std::string_view kPasswordProvider = "SCRSAVE";

std::int32_t GetOSPlatformId(platform::SaverSystem& system);

// The value as text, "" when it cannot be read. A stored number reads as its decimal text with at
// least three digits, of which only the first three are kept (1 reads "001", 1000 reads "100"). A
// text reads as it is, unless it would not fit the 255-byte buffer of the query, which then fails.
std::string RegReadValue(platform::SaverSystem& system, std::int32_t hive, std::string_view keyPath,
                         std::string_view name);

// Whether the user's desktop settings ask for the screen-saver password: the leading number of the
// stored value is not 0.
bool IsSaverPasswordEnabled(platform::SaverSystem& system);

// Whether the saver may close. On the asking platform with the password enabled this is the
// system's password check over the window; a check that cannot run keeps the saver open, so that a
// missing password service never unlocks the screen. Everywhere else true.
bool VerifySaverPassword(platform::SaverSystem& system, std::uint32_t window);

// Tells the system whether a screen saver runs (asking platform with password enabled only).
void SetScreenSaverRunning(platform::SaverSystem& system, bool running);

// Bottom of the stacking order in background mode ("Advanced" "Adv_DispBackG" read as 1),
// topmost otherwise; applied on the asking platform only.
void SetSaverZOrder(platform::SaverSystem& system, settings::Registry& registry, std::uint32_t window);

// The system's password change over the window (the "/A" start); its result is not looked at.
void ChangeSaverPassword(platform::SaverSystem& system, std::uint32_t window);

}  // namespace orv::shell

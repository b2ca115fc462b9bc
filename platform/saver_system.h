// What the operating system offers a screen saver: its identity, the user's desktop setting that
// asks for a password, the password check and change, the system-wide "a screen saver runs" flag
// and the saver window's place in the stacking order.
//
// On Linux the saver never asks for a password: locking the screen is the system locker's job, so
// the platform reports an identity on which the saver leaves all of this alone (see
// MakeLinuxSaverSystem). Tests play the other kind of platform through a fake.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace orv::platform {

// The platform on which the saver itself asks for the screen-saver password and tells the system
// that it runs.
inline constexpr std::int32_t kPlatformSaverAsksPassword = 1;
// The platform on which the system does both.
inline constexpr std::int32_t kPlatformSystemAsksPassword = 2;

// A stored desktop value as the system keeps it: a text, or a 32-bit number.
struct DesktopValue {
    bool isNumber = false;
    std::string text;
    std::uint32_t number = 0;
};

// Where the saver window goes in the stacking order.
enum class StackPlace { Bottom, Topmost };

class SaverSystem {
public:
    virtual ~SaverSystem() = default;

    virtual std::int32_t PlatformId() = 0;
    // A value of the user's desktop settings (hive, key path, value name), or nothing when the key
    // or the value cannot be read.
    virtual std::optional<DesktopValue> QueryValue(std::int32_t hive, std::string_view keyPath,
                                                   std::string_view name) = 0;
    // Shows the system's password check over the window: true when the password was given, false
    // when it was refused, nothing when the check cannot run (its service is missing).
    virtual std::optional<bool> VerifyScreenSavePassword(std::uint32_t window) = 0;
    // Tells the system whether a screen saver runs.
    virtual void SetScreenSaverRunning(bool running) = 0;
    virtual void SetWindowPlace(std::uint32_t window, StackPlace place) = 0;
    // Shows the system's password change for the provider over the window; false when it cannot.
    virtual bool ChangePassword(std::string_view provider, std::uint32_t window) = 0;
};

std::unique_ptr<SaverSystem> MakeLinuxSaverSystem();

}  // namespace orv::platform

/*
 * Wraps the platform's screen-saver calls so that each step other than the password change acts
 * only when the platform id matches the password-asking one. The password steps also need the
 * user's desktop setting, read as text through RegReadValue and then as a leading number.
 */
#include "shell/system_integration.h"

#include "settings/number_reader.h"
#include "settings/whole_settings.h"

namespace orv::shell {
namespace {

// A text of 254 characters still fits, with its NUL; one of 255 reads as "".
constexpr std::size_t kQueryBufferBytes = 255;

// Asks the system for its platform id anew on every call; nothing is cached.
bool onAskingPlatform(platform::SaverSystem& system) {
    return GetOSPlatformId(system) == platform::kPlatformSaverAsksPassword;
}

}  // namespace

std::int32_t GetOSPlatformId(platform::SaverSystem& system) {
    return system.PlatformId();
}

std::string RegReadValue(platform::SaverSystem& system, std::int32_t hive, std::string_view keyPath,
                         std::string_view name) {
    const auto value = system.QueryValue(hive, keyPath, name);
    if (!value) return "";
    if (value->isNumber) {
        std::string digits = std::to_string(value->number);
        // Pads short numbers on the left, so 42 becomes "042"; 1234 stays "1234" until the cut
        // below makes it "123".
        if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
        // The query reports four bytes for a number; one less is kept, as for a text's final NUL.
        return digits.substr(0, 3);
    }
    if (value->text.size() + 1 > kQueryBufferBytes) return "";
    return value->text;
}

bool IsSaverPasswordEnabled(platform::SaverSystem& system) {
    return settings::ReadLeadingNumber(
               RegReadValue(system, kHiveCurrentUser, kDesktopKey, kUsePasswordValue)) != 0;
}

bool VerifySaverPassword(platform::SaverSystem& system, std::uint32_t window) {
    // The platform test comes first, so the desktop setting is read only on the asking platform.
    if (!onAskingPlatform(system) || !IsSaverPasswordEnabled(system)) return true;
    return system.VerifyScreenSavePassword(window).value_or(false);
}

void SetScreenSaverRunning(platform::SaverSystem& system, bool running) {
    if (onAskingPlatform(system) && IsSaverPasswordEnabled(system)) system.SetScreenSaverRunning(running);
}

void SetSaverZOrder(platform::SaverSystem& system, settings::Registry& registry, std::uint32_t window) {
    // The advanced setting is read on every platform, though only the asking one uses the place.
    const bool background = settings::ReadAdvancedInt(registry, settings::advanced::kDispBackG) == 1;
    const auto place = background ? platform::StackPlace::Bottom : platform::StackPlace::Topmost;
    if (onAskingPlatform(system)) system.SetWindowPlace(window, place);
}

void ChangeSaverPassword(platform::SaverSystem& system, std::uint32_t window) {
    system.ChangePassword(kPasswordProvider, window);
}

}  // namespace orv::shell

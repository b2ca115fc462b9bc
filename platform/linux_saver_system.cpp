#include "platform/saver_system.h"

namespace orv::platform {
namespace {

// The desktop's screen locker owns passwords and the running state; a screen saver started by a
// daemon or by the user never asks for a password of its own.
class LinuxSaverSystem final : public SaverSystem {
public:
    std::int32_t PlatformId() override { return kPlatformSystemAsksPassword; }
    std::optional<DesktopValue> QueryValue(std::int32_t, std::string_view, std::string_view) override {
        return std::nullopt;
    }
    std::optional<bool> VerifyScreenSavePassword(std::uint32_t) override { return std::nullopt; }
    void SetScreenSaverRunning(bool) override {}
    void SetWindowPlace(std::uint32_t, StackPlace) override {}
    bool ChangePassword(std::string_view, std::uint32_t) override { return false; }
};

}  // namespace

std::unique_ptr<SaverSystem> MakeLinuxSaverSystem() {
    return std::make_unique<LinuxSaverSystem>();
}

}  // namespace orv::platform

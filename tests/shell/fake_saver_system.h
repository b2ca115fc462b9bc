// A platform of either kind for the shell's tests: it answers the desktop setting and the password
// check as told and records, in order, what the saver asked of it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/saver_system.h"
#include "shell/system_integration.h"

namespace orv::shell::testing {

// Plays either kind of platform and records what the saver asked of it.
class FakeSaverSystem final : public platform::SaverSystem {
public:
    std::int32_t platformId = platform::kPlatformSaverAsksPassword;
    std::optional<platform::DesktopValue> usePassword;
    std::optional<bool> verifyAnswer = true;
    std::vector<std::string> calls;
    std::function<void(const std::string&)> onCall;  // runs as each call is recorded

    void record(std::string call) {
        if (onCall) onCall(call);
        calls.push_back(std::move(call));
    }

    std::int32_t PlatformId() override { return platformId; }
    std::optional<platform::DesktopValue> QueryValue(std::int32_t hive, std::string_view key,
                                                     std::string_view name) override {
        if (hive != kHiveCurrentUser || key != kDesktopKey || name != kUsePasswordValue) return std::nullopt;
        return usePassword;
    }
    std::optional<bool> VerifyScreenSavePassword(std::uint32_t window) override {
        record("verify " + std::to_string(window));
        return verifyAnswer;
    }
    void SetScreenSaverRunning(bool running) override { record(running ? "running" : "stopped"); }
    void SetWindowPlace(std::uint32_t, platform::StackPlace place) override {
        record(place == platform::StackPlace::Bottom ? "bottom" : "topmost");
    }
    bool ChangePassword(std::string_view provider, std::uint32_t window) override {
        record("change " + std::string(provider) + " " + std::to_string(window));
        return true;
    }
};

}  // namespace orv::shell::testing

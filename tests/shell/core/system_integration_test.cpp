/*
 * Checks the shell's screen-saver glue against FakeSaverSystem, which records each call it
 * receives as a string in `calls` and answers from fields each case sets: platformId, usePassword
 * and verifyAnswer. The stored use-password value is read and turned into an enabled flag first.
 * VerifySaverPassword, SetScreenSaverRunning and SetSaverZOrder then depend on that flag and on
 * the platform id, and the recorded calls show which system services they reached and in what
 * order.
 */
#include "shell/system_integration.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_saver_system.h"
#include "platform/memory_store.h"

namespace orv::shell {
namespace {

using shell::testing::FakeSaverSystem;

// Builds a stored value as text (flag false, number 0); number() below builds the numeric form
// (flag true, empty text), in DesktopValue's field order.
platform::DesktopValue text(std::string t) {
    return {false, std::move(t), 0};
}
platform::DesktopValue number(std::uint32_t n) {
    return {true, "", n};
}

// A number is read as its first three decimal digits, zero-padded: 1 gives "001", 1000 gives "100"
// and 4294967295 gives "429". Which reads count as enabled is fixed only by the rows below.
TEST(RegReadValue, ReadsTextsAndTheFirstThreeDigitsOfNumbers) {
    FakeSaverSystem system;
    // One row per stored value; `stored` empty means the value is missing.
    struct Case {
        std::optional<platform::DesktopValue> stored;
        std::string read;
        bool enabled;
    };
    const Case cases[] = {
        {std::nullopt, "", false},
        {text("1"), "1", true},
        {text("0"), "0", false},
        {text(""), "", false},
        {text("yes"), "yes", false},
        {number(1), "001", true},
        {number(0), "000", false},
        {number(1000), "100", true},
        {number(4294967295u), "429", true},
        {text(std::string(254, '1')), std::string(254, '1'), true},
        {text(std::string(255, '1')), "", false},  // does not fit the query's buffer
    };
    for (const Case& c : cases) {
        // One fake serves every row, and only the stored value changes between rows.
        system.usePassword = c.stored;
        EXPECT_EQ(RegReadValue(system, kHiveCurrentUser, kDesktopKey, kUsePasswordValue), c.read);
        // Streaming the read text names the failing row in the test output.
        EXPECT_EQ(IsSaverPasswordEnabled(system), c.enabled) << c.read;
    }
}

TEST(VerifySaverPassword, AsksOnlyOnThePlatformThatNeedsItAndKeepsTheSaverWhenTheCheckCannotRun) {
    struct Case {
        std::int32_t platformId;
        std::optional<platform::DesktopValue> usePassword;
        std::optional<bool> answer;
        bool mayClose;
        bool asked;
    };
    // The check is asked for only on kPlatformSaverAsksPassword with the password switched on. An
    // empty answer stands for a check that could not run, and it must not let the saver close.
    const Case cases[] = {
        {platform::kPlatformSystemAsksPassword, number(1), false, true, false},
        {platform::kPlatformSaverAsksPassword, std::nullopt, false, true, false},
        {platform::kPlatformSaverAsksPassword, text("0"), false, true, false},
        {platform::kPlatformSaverAsksPassword, text("1"), true, true, true},
        {platform::kPlatformSaverAsksPassword, text("1"), false, false, true},
        // A password service that cannot run must not unlock the screen.
        {platform::kPlatformSaverAsksPassword, number(1), std::nullopt, false, true},
    };
    for (const Case& c : cases) {
        // A fresh fake per row, so `calls` starts empty and its emptiness shows whether a check
        // was asked for.
        FakeSaverSystem system;
        system.platformId = c.platformId;
        system.usePassword = c.usePassword;
        system.verifyAnswer = c.answer;
        EXPECT_EQ(VerifySaverPassword(system, 42), c.mayClose);
        EXPECT_EQ(!system.calls.empty(), c.asked);
        if (c.asked) {
            // The window handle 42 reaches the verify call unchanged.
            EXPECT_EQ(system.calls.front(), "verify 42");
        }
    }
}

TEST(SystemIntegration, RunningFlagAndStackingActOnlyWhereTheSaverAsksForThePassword) {
    platform::MemoryStore store;
    settings::Registry registry(store);

    FakeSaverSystem other;
    other.platformId = platform::kPlatformSystemAsksPassword;
    other.usePassword = text("1");
    SetScreenSaverRunning(other, true);
    SetSaverZOrder(other, registry, 7);
    // On the platform where the system asks for the password, neither call reaches the system,
    // even with the password switched on.
    EXPECT_TRUE(other.calls.empty());

    FakeSaverSystem asking;
    asking.usePassword = text("0");
    SetScreenSaverRunning(asking, true);  // no password: the system is not told
    SetSaverZOrder(asking, registry, 7);  // the stacking does not depend on the password
    // `registry` is shared by both fakes, and Adv_DispBackG is not yet written, so stacking asks
    // for "topmost".
    EXPECT_EQ(asking.calls, (std::vector<std::string>{"topmost"}));

    asking.calls.clear();
    asking.usePassword = text("1");
    // With the background setting written, stacking asks for "bottom" instead of "topmost".
    registry.RegWriteString("Advanced", "Adv_DispBackG", "1");
    SetScreenSaverRunning(asking, true);
    SetSaverZOrder(asking, registry, 7);
    SetScreenSaverRunning(asking, false);
    // With the password on, starting and stopping the saver are both passed on, in the order of
    // the calls.
    EXPECT_EQ(asking.calls, (std::vector<std::string>{"running", "bottom", "stopped"}));
}

TEST(SystemIntegration, PasswordChangeGoesToTheSaverProviderWithTheGivenWindow) {
    FakeSaverSystem system;
    system.platformId = platform::kPlatformSystemAsksPassword;
    // The change goes out under the provider name SCRSAVE with window 99 unchanged, even on the
    // platform where verification is not asked for.
    ChangeSaverPassword(system, 99);
    EXPECT_EQ(system.calls, (std::vector<std::string>{"change SCRSAVE 99"}));
}

TEST(LinuxSaverSystem, NeverAsksForAPassword) {
    auto system = platform::MakeLinuxSaverSystem();
    // The Linux system does not report the asking platform, so verification passes without any
    // password check.
    EXPECT_NE(GetOSPlatformId(*system), platform::kPlatformSaverAsksPassword);
    EXPECT_TRUE(VerifySaverPassword(*system, 1));
}

}  // namespace
}  // namespace orv::shell

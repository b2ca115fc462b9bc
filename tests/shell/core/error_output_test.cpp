// What the saver says on the error output of a store that refused it: the cause, and what it runs
// on, which is the factory settings where nothing of the file could be read.
#include "shell/error_output.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/store.h"

namespace orv::shell {
namespace {

// A store that refuses every write for one cause and holds nothing.
class RefusingStore : public platform::Store {
public:
    explicit RefusingStore(platform::StoreRefusal refusal) : refusal_(std::move(refusal)) {}
    std::optional<std::string> read(int, std::string_view, std::string_view) override { return std::nullopt; }
    bool write(int, std::string_view, std::string_view, std::string_view) override { return false; }
    bool deleteSubKey(int, std::string_view, std::string_view) override { return false; }
    bool begin(int) override { return false; }
    bool commit(int) override { return false; }
    void rollback(int) override {}
    platform::StoreFailure lastFailure() const override { return platform::StoreFailure::Refused; }
    platform::StoreRefusal lastRefusal() const override { return refusal_; }

private:
    platform::StoreRefusal refusal_;
};

TEST(ErrorOutputTest, TheSaverSaysWhatItRunsOn) {
    const std::map<platform::RefusalCause, const char*> runsOn = {
        {platform::RefusalCause::NoPermission, "on the settings that could be read"},
        {platform::RefusalCause::DiskFull, "on the settings that could be read"},
        {platform::RefusalCause::NotReadable, "on the factory settings"},
    };
    for (const auto& [cause, words] : runsOn) {
        RefusingStore store({cause, "/home/u/.config/orrivane/settings.db"});
        const settings::Registry registry(store, nullptr);
        testing::internal::CaptureStderr();
        TellStoreRefusal(registry);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(words), std::string::npos) << said;
        EXPECT_NE(said.find("/home/u/.config/orrivane/settings.db"), std::string::npos) << said;
    }
}

}  // namespace
}  // namespace orv::shell

// What the saver says on the error output of a store that refused it: the cause, and what it runs
// on, which is the factory settings where nothing of the file could be read.
#include "shell/error_output.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "platform/store.h"

namespace orv::shell {
namespace {

// A store that refuses every write for one cause and holds `values` (name to text, whatever the key).
class RefusingStore : public platform::Store {
public:
    RefusingStore(platform::StoreRefusal refusal, std::map<std::string, std::string> values)
        : refusal_(std::move(refusal)), values_(std::move(values)) {}
    std::optional<std::string> read(int, std::string_view, std::string_view name) override {
        const auto found = values_.find(std::string(name));
        if (found == values_.end()) return std::nullopt;
        return found->second;
    }
    bool write(int, std::string_view, std::string_view, std::string_view) override { return false; }
    bool deleteSubKey(int, std::string_view, std::string_view) override { return false; }
    bool begin(int) override { return false; }
    bool commit(int) override { return false; }
    void rollback(int) override {}
    platform::StoreFailure lastFailure() const override { return platform::StoreFailure::Refused; }
    platform::StoreRefusal lastRefusal() const override { return refusal_; }

private:
    platform::StoreRefusal refusal_;
    std::map<std::string, std::string> values_;
};

// The saver never saves: no advice it gives ends in a save.
TEST(ErrorOutputTest, TheSaverSaysWhatItRunsOn) {
    using platform::RefusalCause;
    const std::map<std::string, std::string> saved = {{"AnimationType", "0"}, {"Universe_Stars", "900"}};
    const std::map<std::string, std::string> lostMarker = {{"Universe_Stars", "900"}};
    const struct {
        RefusalCause cause;
        std::map<std::string, std::string> values;  // what the store gave
        const char* words;
    } cases[] = {
        {RefusalCause::NoPermission, saved, "on the settings that could be read"},
        {RefusalCause::DiskFull, saved, "on the settings that could be read"},
        {RefusalCause::DiskFull, lostMarker, "on the settings that could be read"},
        {RefusalCause::Damaged, saved, "on the settings that could be read"},
        // Nothing could be read: a first start, a file that is none, one that may not be read.
        {RefusalCause::DiskFull, {}, "on the factory settings"},
        {RefusalCause::NoPermission, {}, "on the factory settings"},
        {RefusalCause::ReadOnlyFileSystem, {}, "on the factory settings"},
        {RefusalCause::NotAFile, {}, "on the factory settings"},
        {RefusalCause::NotReadable, {}, "on the factory settings"},
    };
    const auto factory = std::make_unique<settings::FactoryGalaxyTables>();
    settings::InitFactoryGalaxyTables(*factory);
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.cause));
        RefusingStore store({c.cause, "/home/u/.config/orrivane/settings.db"}, c.values);
        settings::Registry registry(store, nullptr);
        testing::internal::CaptureStderr();
        TellStoreRefusal(registry, *factory);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(c.words), std::string::npos) << said;
        EXPECT_NE(said.find("/home/u/.config/orrivane/settings.db"), std::string::npos) << said;
        EXPECT_EQ(said.find("save again"), std::string::npos) << said;
    }
}

}  // namespace
}  // namespace orv::shell

// The program as the X11 tests start it: the real start-up and windows over an in-memory settings
// store (the user's store on disk, which ORRIVANE_USER_STORE names, when ORV_TEST_STORE_ON_DISK is
// set), with the engine's display set-up and the stand-in universe run. The program counts as
// installed as a screen saver, so the command line decides, unless ORV_TEST_PROGRAM_WINDOW is set,
// which makes it run as a program. With ORV_TEST_HOLD_STORE_CLOSE set, closing the store waits until
// the file it names exists, as a close that waits for a busy disk does. With
// ORV_TEST_PROPERTIES_WINDOW set, "/C" opens the real configuration window (its welcome window
// first, on a store that has never shown it).
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/memory_store.h"
#include "shell/startup.h"
#include "stub_engine.h"
#include "ui/properties/properties_window.h"
#include "ui/properties/window_openers.h"

namespace {

class HeldClosingStore final : public orv::platform::MemoryStore {
public:
    explicit HeldClosingStore(std::filesystem::path release) : release_(std::move(release)) {}
    ~HeldClosingStore() override {
        for (int waited = 0; waited < 1000 && !std::filesystem::exists(release_); ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

private:
    std::filesystem::path release_;
};

}  // namespace

int main(int argc, char** argv) {
    orv::shell::StartupOptions options;
    if (const char* release = std::getenv("ORV_TEST_HOLD_STORE_CLOSE"))
        options.store = std::make_unique<HeldClosingStore>(release);
    else if (std::getenv("ORV_TEST_STORE_ON_DISK") == nullptr)
        options.store = std::make_unique<orv::platform::MemoryStore>();
    options.makeServices = [] {
        orv::shell::ShellServices services = orv::shell::DefaultShellServices();
        services.engine.RunUniverse = orv::shell::testing::StubEngineCalls().RunUniverse;
        return services;
    };
    if (std::getenv("ORV_TEST_PROPERTIES_WINDOW"))
        options.makeProperties = [](orv::shell::ShellSession& session) {
            return orv::ui::properties::MakePropertiesWindow(session,
                                                             orv::ui::properties::DefaultWindowOpeners());
        };
    const bool programWindow = std::getenv("ORV_TEST_PROGRAM_WINDOW") != nullptr;
    options.probeProgramFiles = [programWindow] { return orv::shell::ProgramFiles{true, !programWindow}; };
    return orv::shell::Main(argc, argv, std::move(options));
}

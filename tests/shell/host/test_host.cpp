// The program as the X11 tests start it: the real start-up and windows over an in-memory settings
// store (the user's store on disk, which ORRIVANE_USER_STORE names, when ORV_TEST_STORE_ON_DISK is
// set), with the engine's display set-up and the stand-in universe run. The program counts as
// installed as a screen saver, so the command line decides, unless ORV_TEST_PROGRAM_WINDOW is set,
// which makes it run as a program.
#include <cstdlib>

#include "platform/memory_store.h"
#include "shell/startup.h"
#include "stub_engine.h"

int main(int argc, char** argv) {
    orv::shell::StartupOptions options;
    if (std::getenv("ORV_TEST_STORE_ON_DISK") == nullptr)
        options.store = std::make_unique<orv::platform::MemoryStore>();
    options.makeServices = [] {
        orv::shell::ShellServices services = orv::shell::DefaultShellServices();
        services.engine.RunUniverse = orv::shell::testing::StubEngineCalls().RunUniverse;
        return services;
    };
    const bool programWindow = std::getenv("ORV_TEST_PROGRAM_WINDOW") != nullptr;
    options.probeProgramFiles = [programWindow] { return orv::shell::ProgramFiles{true, !programWindow}; };
    return orv::shell::Main(argc, argv, std::move(options));
}

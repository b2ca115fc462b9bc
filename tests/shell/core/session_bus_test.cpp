/*
 * Exercises SessionBusOverride with a bus address and a runtime folder. It sets up a bound Unix
 * socket named bus in one folder, a regular file of that name in another, and a third empty
 * folder. Each case checks whether an override comes back and that any override is "disabled:".
 */
#include "shell/session_bus.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>

#include "tests/support/temp_folder.h"

namespace orv::shell {
namespace {

// A bus named in the environment or listening at the runtime folder's socket is left to the
// toolkit; otherwise the D-Bus library must not start one of its own.
TEST(SessionBus, DisabledOnlyWhenNoBusCanBeFound) {
    test::TempFolder withSocket, withFile, empty;
    const std::string socketPath = (withSocket.path() / "bus").string();
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path must hold the path and its terminating NUL, so the length must be below its size;
    // the memcpy copies size() + 1 bytes to include it.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    // A regular file named bus shows that a file that is not a socket counts as no bus.
    std::ofstream(withFile.path() / "bus") << "not a socket";

    const std::string socketDir = withSocket.path().string(), fileDir = withFile.path().string(),
                      emptyDir = empty.path().string();
    struct Case {
        const char* address;
        const char* runtimeDir;
        bool disabled;
    };
    // An empty address counts as unset, so the socket folder alone keeps the bus enabled.
    const Case cases[] = {
        {"unix:path=/run/user/1000/bus", nullptr, false},
        {"unix:path=/run/user/1000/bus", emptyDir.c_str(), false},
        {nullptr, socketDir.c_str(), false},
        {"", socketDir.c_str(), false},
        {nullptr, nullptr, true},
        {"", "", true},
        {nullptr, emptyDir.c_str(), true},
        {nullptr, fileDir.c_str(), true},
    };
    for (const Case& c : cases) {
        const auto result = SessionBusOverride(c.address, c.runtimeDir);
        EXPECT_EQ(result.has_value(), c.disabled)
            << (c.address ? c.address : "(unset)") << " " << (c.runtimeDir ? c.runtimeDir : "(unset)");
        if (result) {
            EXPECT_EQ(*result, "disabled:");
        }
    }
    close(listener);
}

}  // namespace
}  // namespace orv::shell

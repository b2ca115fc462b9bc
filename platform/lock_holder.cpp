#include "platform/lock_holder.h"

#include <fcntl.h>

#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>

namespace orv::platform {

std::string ProgramHoldingLock(int descriptor, off_t start, off_t length) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = start;
    lock.l_len = length;
    if (::fcntl(descriptor, F_GETLK, &lock) != 0 || lock.l_type == F_UNLCK || lock.l_pid <= 0) return {};
    const std::string number = std::to_string(lock.l_pid);
    const std::filesystem::path process = std::filesystem::path("/proc") / number;
    // The program file's name; another user's process hides it, but not its short name.
    std::error_code error;
    std::string name = std::filesystem::read_symlink(process / "exe", error).filename().string();
    // A program file replaced while the program runs reads as "name (deleted)".
    if (constexpr std::string_view kGone = " (deleted)"; name.ends_with(kGone))
        name.resize(name.size() - kGone.size());
    if (name.empty()) {
        std::ifstream comm(process / "comm");
        std::getline(comm, name);
    }
    return name.empty() ? "process " + number : name + ", process " + number;
}

}  // namespace orv::platform

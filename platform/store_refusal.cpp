#include "platform/store_refusal.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cstdlib>

namespace orv::platform {

StoreRefusal DiagnoseRefusal(const std::filesystem::path& file, int code) {
    if (file.empty()) return {RefusalCause::NoHomeFolder, {}};
    const int primary = code & 0xff;
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) return {RefusalCause::Damaged, file.string()};
    const std::filesystem::path folder = file.parent_path();
    const auto readOnlyMount = [](const std::filesystem::path& path) {
        struct statvfs volume {};
        return ::statvfs(path.c_str(), &volume) == 0 && (volume.f_flag & ST_RDONLY) != 0;
    };
    const auto mayWrite = [](const std::filesystem::path& path, int mode) {
        return ::faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) == 0;
    };
    // Down from the root: the first part of the way that is a file, or the folder in which the
    // first missing one could not be made.
    std::filesystem::path way;
    for (const std::filesystem::path& part : folder) {
        const std::filesystem::path parent = way;
        way /= part;
        struct stat status {};
        if (::stat(way.c_str(), &status) != 0) {
            // Folders below the home folder are made by the first save; the home folder is not.
            // Compared with a separator at the end of both, as HOME may or may not end with one.
            const char* home = std::getenv("HOME");
            if (home && *home &&
                (std::filesystem::path(home) / "").lexically_normal() == (way / "").lexically_normal())
                return {RefusalCause::NoHomeFolder, way.string()};
            if (readOnlyMount(parent)) return {RefusalCause::ReadOnlyFileSystem, parent.string()};
            if (!mayWrite(parent, W_OK | X_OK)) return {RefusalCause::NoPermission, parent.string()};
            return {RefusalCause::Unknown, way.string()};
        }
        if (!S_ISDIR(status.st_mode)) return {RefusalCause::NotAFolder, way.string()};
    }
    if (readOnlyMount(folder)) return {RefusalCause::ReadOnlyFileSystem, folder.string()};
    struct stat status {};
    const bool exists = ::stat(file.c_str(), &status) == 0;
    // A link that leads nowhere (or round in a loop) is what is in the file's place.
    struct stat link {};
    if (!exists && ::lstat(file.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
        return {RefusalCause::NotAFile, file.string()};
    if (exists && !S_ISREG(status.st_mode)) return {RefusalCause::NotAFile, file.string()};
    // Nothing of a file the user may not read was read either: it is not merely read-only.
    if (exists && !mayWrite(file, R_OK)) return {RefusalCause::NotReadable, file.string()};
    if (exists && !mayWrite(file, W_OK)) return {RefusalCause::NoPermission, file.string()};
    // The folder takes the write-ahead log and its index beside the file.
    if (!mayWrite(folder, W_OK | X_OK)) return {RefusalCause::NoPermission, folder.string()};
    struct statvfs volume {};
    if (primary == SQLITE_FULL || (::statvfs(folder.c_str(), &volume) == 0 &&
                                   (::geteuid() == 0 ? volume.f_bfree : volume.f_bavail) == 0))
        return {RefusalCause::DiskFull, folder.string()};
    return {RefusalCause::Unknown, file.string()};
}

}  // namespace orv::platform

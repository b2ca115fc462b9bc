#include "settings/template_file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

namespace orv::settings {
namespace {

// The mode a newly created file would get: an existing target keeps its own, a new one gets what
// the user's umask allows of 0666, as any ordinary file creation would.
mode_t modeForTarget(const std::string& target) {
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Makes the rename itself durable; a folder that cannot be synced changes nothing for the caller.
void syncFolderOf(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The file a chain of symbolic links ends at (a relative link read from its own folder); the path
// itself when it is no link. Saving onto a link then replaces the file it names and keeps the link.
std::string throughLinks(std::string path) {
    std::error_code error;
    for (int hops = 0; hops < 40 && std::filesystem::is_symlink(path, error); ++hops) {
        const std::filesystem::path link(path);
        const std::filesystem::path target = std::filesystem::read_symlink(link, error);
        if (error) break;
        path = (target.is_absolute() ? target : link.parent_path() / target).string();
    }
    return path;
}

}  // namespace

std::optional<std::string> ReadWholeTextFile(const std::string& path, std::size_t maxBytes) {
    if (path.empty()) return std::nullopt;
    // Non-blocking, so that opening a named pipe cannot hang the caller before the type test.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::size_t>(st.st_size) > maxBytes) {
        ::close(fd);
        return std::nullopt;
    }
    std::string content;
    content.reserve(static_cast<std::size_t>(st.st_size));
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        content.append(buffer.data(), static_cast<std::size_t>(n));
        // The file may have grown since it was measured.
        if (content.size() > maxBytes) {
            ::close(fd);
            return std::nullopt;
        }
    }
    ::close(fd);
    return content;
}

ReplacingFileWriter::ReplacingFileWriter(std::string targetPath)
    : target_(throughLinks(std::move(targetPath))) {
    if (target_.empty()) return;
    const std::filesystem::path target(target_);
    // A short hidden name beside the target: the same file system, so the final rename is atomic,
    // out of the way of the file dialog's listing while it exists, and short enough for a folder
    // that takes the target's name however long that is.
    std::string pattern = (target.parent_path() / ".orv-save.XXXXXX").string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        error_ = errno;
        return;
    }
    temp_ = pattern;
    ::fchmod(fd, modeForTarget(target_));
    file_ = ::fdopen(fd, "wb");
    if (!file_) {
        error_ = errno;
        ::close(fd);
        ::unlink(temp_.c_str());
        temp_.clear();
    }
}

ReplacingFileWriter::~ReplacingFileWriter() {
    Discard();
}

bool ReplacingFileWriter::Write(std::string_view text) {
    if (!ok()) return false;
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) {
        failed_ = true;
        error_ = errno;
    }
    return !failed_;
}

bool ReplacingFileWriter::Commit() {
    if (!ok()) {
        Discard();
        return false;
    }
    // A full disk often shows only when the buffered text is flushed or synced.
    const auto step = [this](bool done) {
        if (!done && error_ == 0) error_ = errno;
        return done;
    };
    bool written = step(std::fflush(file_) == 0);
    written = written && step(::fsync(::fileno(file_)) == 0);
    written = step(std::fclose(file_) == 0) && written;
    file_ = nullptr;
    if (!written || !step(::rename(temp_.c_str(), target_.c_str()) == 0)) {
        ::unlink(temp_.c_str());
        temp_.clear();
        return false;
    }
    temp_.clear();
    syncFolderOf(target_);
    return true;
}

void ReplacingFileWriter::Discard() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
    failed_ = true;
}

}  // namespace orv::settings

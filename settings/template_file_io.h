// Whole-file I/O under the template format: a bounded read of a regular file, and a writer that
// replaces its target only once the new content is complete and on disk.
#pragma once

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace orv::settings {

// A whole configuration is a few hundred kilobytes; anything far beyond that is not a template and
// must not be pulled into memory whole.
inline constexpr std::size_t kMaxTemplateBytes = 4u * 1024u * 1024u;

// The whole content of a regular file of at most maxBytes bytes, or nothing when the file is
// missing, unreadable, not a regular file (a folder, a pipe, a device) or larger than that.
std::optional<std::string> ReadWholeTextFile(const std::string& path, std::size_t maxBytes);

// Writes a new file under a temporary name in the target's own folder and renames it over the
// target in Commit(), so that a failed or abandoned write leaves the old file as it was. A writer
// destroyed without a successful Commit() removes its temporary file.
class ReplacingFileWriter {
public:
    explicit ReplacingFileWriter(std::string targetPath);
    ~ReplacingFileWriter();
    ReplacingFileWriter(const ReplacingFileWriter&) = delete;
    ReplacingFileWriter& operator=(const ReplacingFileWriter&) = delete;

    // False once anything has failed: the temporary file could not be made or a write failed.
    bool ok() const { return file_ != nullptr && !failed_; }
    bool Write(std::string_view text);
    // Flushes, syncs and closes the temporary file and renames it over the target. True only
    // when every step, and every write before it, succeeded; otherwise the target is untouched.
    bool Commit();
    // The system's error number of the first step that failed (ENOSPC for a full disk), else 0.
    int error() const { return error_; }

private:
    void Discard();

    std::string target_;
    std::string temp_;
    std::FILE* file_ = nullptr;
    bool failed_ = false;
    int error_ = 0;
};

}  // namespace orv::settings

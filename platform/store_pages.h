// Reading the settings table of a damaged store file page by page, without its b-tree: every page
// that still holds the table's rows is read whatever became of the pages above it, the way SQLite's
// own recovery does. The file holds one table of three text columns without a rowid, so every
// b-tree page of the index kind is one of its pages, and a row is a record of three texts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace orv::platform {

struct StoredRow {
    std::string key, name, value;
};

struct RowsFromPages {
    // Newest first: rows read from the write-ahead log come before those of the file itself, the
    // log's later frames before its earlier ones. A row read twice is the same row of two
    // moments; the first counts.
    std::vector<StoredRow> rows;
    // False when some part that may have held rows could not be read: a page that is no page of
    // any kind, a row that runs off its page or its overflow chain, a file shorter than its header
    // says, or a log whose header is damaged and whose first frame is not proven either.
    bool complete = true;
    // True when commits of the log may have been lost that way: the rows read for their pages, if
    // any, are those an earlier save left in the file.
    bool earlier = false;
};

// The rows of the store whose file and write-ahead log hold these bytes (`log` empty when there is
// none). The page size is taken from the file's header, else the log's, else from the pages
// themselves. The log is read as SQLite reads it, up to its end: the first frame that does not carry
// the header's salts or continue its checksum chain, after which nothing counts. Its committed
// frames stand in for the file's pages. A log whose header is damaged, which SQLite drops whole, is
// read all the same, from a first frame that checks out against a header of the page size and salts
// it shows. Pages on the free list (as far as the header tells) are not read.
RowsFromPages ReadRowsPageByPage(std::string_view file, std::string_view log);

// True when the write-ahead log holds a committed frame.
bool LogHoldsCommits(std::string_view log);

// The size of the write-ahead log's header, which its frames follow.
inline constexpr std::size_t kLogHeaderSize = 32;

// True when the write-ahead log holds more than a header, and the header is one SQLite cannot read.
bool LogHeaderDamaged(std::string_view log);

// True when the write-ahead log beside the store file holding `file` would lose commits: its
// header is damaged, so SQLite drops it whole, and it holds more than the file does (a page its
// commits give that the file holds otherwise, or frames that cannot be proven). A log SQLite reads
// loses nothing it ever published: what follows its end (a torn or cut write, a commit that was
// never published, frames a restarted log left behind) was never part of it.
bool LogLosesCommits(std::string_view file, std::string_view log);

}  // namespace orv::platform

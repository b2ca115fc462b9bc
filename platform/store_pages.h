// Reading the settings table of a damaged store file page by page, without its b-tree: every page
// that still holds the table's rows is read whatever became of the pages above it, the way SQLite's
// own recovery does. The file holds one table of three text columns without a rowid, so every
// b-tree page of the index kind is one of its pages, and a row is a record of three texts.
#pragma once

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
    // says, or log frames that fail their checksum.
    bool complete = true;
    // True when a page of a committed change could not be read from the log: the rows read for it,
    // if any, are those an earlier save left in the file or the log.
    bool earlier = false;
};

// The rows of the store whose file and write-ahead log hold these bytes (`log` empty when there is
// none). The page size is taken from the file's header, else the log's, else from the pages
// themselves. The log's committed frames stand in for the file's pages, a frame whose contents are
// not proven excepted: one that fails its checksum counts only when a later frame checks out
// against the sum run over it (only the sums or salts it records were damaged). Frames a restarted
// log left behind, of an earlier generation, are no part of it whatever their sums. So it does also
// where the log's header is damaged (its first frame then counts when it checks out against a
// header of the page size and salts the frame shows). Pages on the free list (as far as the
// header tells) are not read.
RowsFromPages ReadRowsPageByPage(std::string_view file, std::string_view log);

// True when the write-ahead log holds a committed frame that is intact.
bool LogHoldsCommits(std::string_view log);

// True when the write-ahead log holds a damaged frame before a later committed one: SQLite would
// stop at the damage (also where only the frame's salts or recorded checksum are) and drop the
// commits after it.
bool LogLosesCommits(std::string_view log);

}  // namespace orv::platform

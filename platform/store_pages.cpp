#include "platform/store_pages.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <set>

namespace orv::platform {
namespace {

// Every number in the file's and the log's headers is big-endian.
std::uint32_t read16(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 8) | p[1];
}
std::uint32_t read32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

const unsigned char* bytesOf(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

constexpr std::size_t kFileHeader = 100;
constexpr std::size_t kFrameHeader = 24;
constexpr unsigned char kIndexInterior = 2, kTableInterior = 5, kIndexLeaf = 10, kTableLeaf = 13;

bool validPageSize(std::size_t size) {
    return size >= 512 && size <= 65536 && (size & (size - 1)) == 0;
}

// SQLite's varint: up to nine bytes, none read past `end`.
bool readVarint(const unsigned char*& p, const unsigned char* end, std::uint64_t& value) {
    value = 0;
    for (int i = 0; i < 8; ++i) {
        if (p >= end) return false;
        const unsigned char byte = *p++;
        value = (value << 7) | (byte & 0x7f);
        if (!(byte & 0x80)) return true;
    }
    if (p >= end) return false;
    value = (value << 8) | *p++;
    return true;
}

// Where a b-tree page's header starts: after the file header on page 1.
std::size_t headerOffset(std::size_t pageNumber) {
    return pageNumber == 1 ? kFileHeader : 0;
}

// True when the page holds a b-tree page header whose cell pointers all lie inside the page.
bool looksLikeBtreePage(const unsigned char* page, std::size_t size, std::size_t offset) {
    if (offset + 12 > size) return false;
    const unsigned char* header = page + offset;
    const unsigned char type = header[0];
    if (type != kIndexInterior && type != kTableInterior && type != kIndexLeaf && type != kTableLeaf)
        return false;
    const std::size_t headerSize = (type == kIndexInterior || type == kTableInterior) ? 12 : 8;
    const std::size_t cells = read16(header + 3);
    std::size_t content = read16(header + 5);
    if (content == 0) content = 65536;
    const std::size_t pointersEnd = offset + headerSize + 2 * cells;
    if (header[7] > 60 || pointersEnd > size || content > size || (cells > 0 && content < pointersEnd))
        return false;
    for (std::size_t i = 0; i < cells; ++i) {
        const std::size_t cell = read16(page + offset + headerSize + 2 * i);
        if (cell < content || cell >= size) return false;
    }
    return true;
}

// The page size under which most of the file's pages read as b-tree pages, for a file whose header
// no longer says.
std::size_t guessPageSize(std::string_view file) {
    std::size_t best = 0, bestPages = 0;
    for (std::size_t size = 512; size <= 65536; size *= 2) {
        std::size_t pages = 0;
        for (std::size_t start = 0; start + size <= file.size(); start += size)
            if (looksLikeBtreePage(bytesOf(file) + start, size, start == 0 ? kFileHeader : 0)) ++pages;
        if (pages > bestPages) {
            best = size;
            bestPages = pages;
        }
    }
    return best;
}

// Whether the write-ahead log's header is one SQLite reads: its magic number, a page size and a
// checksum that checks out.
bool logHeaderValid(std::string_view bytes, bool& bigEndian);

// The write-ahead log as SQLite reads it: from its header on, frame after frame, each carrying the
// header's salts and a checksum that continues the one the frame before it records. The first frame
// that does not is the log's end, and nothing after it counts, whatever salts and sums it carries:
// a frame torn by a power loss and one damaged since look alike, and the frames after either (a
// commit SQLite never published, frames a restarted log left behind) may each check out against the
// one before them all the same. A log whose header is damaged is dropped whole by SQLite; its frames
// are still read here, under the page size and byte order its first frame checks out with.
struct Log {
    bool headerValid = false;
    std::size_t pageSize = 0;
    struct Frame {
        std::uint32_t page = 0;
        std::uint32_t commitSize = 0;  // the file's size in pages after this commit; 0 inside one
        const unsigned char* data = nullptr;
    };
    std::vector<Frame> frames;  // up to the log's end, in order

    explicit Log(std::string_view bytes) {
        bool bigEndian = false;
        headerValid = logHeaderValid(bytes, bigEndian);
        const unsigned char* header = bytesOf(bytes);
        if (headerValid) {
            pageSize = read32(header + 8);
            frames = readFrames(bytes, bigEndian, pageSize, header + 16, false);
            return;
        }
        // The salts are the first frame's, which always belongs to the current generation.
        for (const bool order : {false, true}) {
            for (std::size_t size = 512; size <= 65536; size *= 2) {
                if (bytes.size() < kLogHeaderSize + kFrameHeader + size) break;
                std::vector<Frame> read = readFrames(bytes, order, size, header + kLogHeaderSize + 8,
                                                     firstFrameFitsAHeader(bytes, order, size));
                if (read.size() > frames.size()) {
                    pageSize = size;
                    frames = std::move(read);
                }
            }
        }
    }

    static void checksum(bool bigEndian, const unsigned char* p, std::size_t length, std::uint32_t* sums) {
        for (std::size_t i = 0; i + 8 <= length; i += 8) {
            std::uint32_t word[2];
            for (int w = 0; w < 2; ++w) {
                const unsigned char* q = p + i + 4 * w;
                word[w] = bigEndian ? read32(q)
                                    : (std::uint32_t{q[3]} << 24) | (std::uint32_t{q[2]} << 16) |
                                          (std::uint32_t{q[1]} << 8) | q[0];
            }
            sums[0] += word[0] + sums[1];
            sums[1] += word[1] + sums[0];
        }
    }

    // Whether the first frame checks out against a log header of this byte order and page size
    // and the salts the frame carries. Its checksum continues the header's, which is damaged here,
    // but of that header only the checkpoint count is not known, and the checksum depends on it
    // linearly (modulo 2^32): the frame is intact when some count gives both of its sums, a proof as
    // strong as the header's own checksum would give.
    static bool firstFrameFitsAHeader(std::string_view bytes, bool bigEndian, std::size_t pageSize) {
        const unsigned char* frame = bytesOf(bytes) + kLogHeaderSize;
        unsigned char header[24] = {};
        const auto put32 = [&](std::size_t at, std::uint32_t value) {
            for (int i = 0; i < 4; ++i) header[at + i] = static_cast<unsigned char>(value >> (24 - 8 * i));
        };
        put32(0, bigEndian ? 0x377f0683 : 0x377f0682);
        put32(4, 3007000);
        put32(8, static_cast<std::uint32_t>(pageSize));
        std::memcpy(header + 16, frame + 8, 8);  // the salts
        // The header's sums with a count whose word is 0: (a, b); with a word w they are
        // (a + w, b + 2w), as the last two steps of the sum add the word in once and twice.
        std::uint32_t start[2] = {0, 0};
        checksum(bigEndian, header, 24, start);
        const auto frameSums = [&](std::uint32_t first, std::uint32_t second, std::uint32_t* sums) {
            sums[0] = first;
            sums[1] = second;
            checksum(bigEndian, frame, 8, sums);
            checksum(bigEndian, frame + kFrameHeader, pageSize, sums);
        };
        // The frame's sums are as linear in the sums they start from: base + w * step.
        std::uint32_t base[2], next[2];
        frameSums(start[0], start[1], base);
        frameSums(start[0] + 1, start[1] + 2, next);
        const std::uint32_t step[2] = {next[0] - base[0], next[1] - base[1]};
        const std::uint32_t wanted[2] = {read32(frame + 16) - base[0], read32(frame + 20) - base[1]};
        // step * w == wanted for both sums: solved on the sum whose step has fewer factors of two,
        // each of its solutions tried on the other.
        const int pick = std::countr_zero(step[0]) <= std::countr_zero(step[1]) ? 0 : 1;
        const int twos = std::countr_zero(step[pick]);
        if (twos > 8 || (wanted[pick] & ((std::uint32_t{1} << twos) - 1)) != 0) return false;
        const std::uint32_t odd = step[pick] >> twos;
        std::uint32_t inverse = odd;  // Newton's steps double the bits of the inverse that are right
        for (int i = 0; i < 5; ++i) inverse *= 2 - odd * inverse;
        const std::uint32_t w = (wanted[pick] >> twos) * inverse;
        for (std::uint32_t j = 0; j < (std::uint32_t{1} << twos); ++j) {
            const std::uint32_t candidate = w + (twos == 0 ? 0 : j << (32 - twos));
            if (step[0] * candidate == wanted[0] && step[1] * candidate == wanted[1]) return true;
        }
        return false;
    }

    // The frames up to the log's end: each carries `salt` and a page number, and its checksum, run
    // over its page number, commit size and page, continues the sum the frame before records (the
    // first one's the header's, or with `firstProven` it is taken as proven without).
    static std::vector<Frame> readFrames(std::string_view bytes, bool bigEndian, std::size_t pageSize,
                                         const unsigned char* salt, bool firstProven) {
        std::vector<Frame> frames;
        const unsigned char* header = bytesOf(bytes);
        std::uint32_t recorded[2] = {read32(header + 24), read32(header + 28)};
        for (std::size_t start = kLogHeaderSize; start + kFrameHeader + pageSize <= bytes.size();
             start += kFrameHeader + pageSize) {
            const unsigned char* frame = header + start;
            std::uint32_t sums[2] = {recorded[0], recorded[1]};
            checksum(bigEndian, frame, 8, sums);
            checksum(bigEndian, frame + kFrameHeader, pageSize, sums);
            recorded[0] = read32(frame + 16);
            recorded[1] = read32(frame + 20);
            const bool salted = read32(frame + 8) == read32(salt) && read32(frame + 12) == read32(salt + 4);
            const bool chained =
                (sums[0] == recorded[0] && sums[1] == recorded[1]) || (frames.empty() && firstProven);
            if (!salted || read32(frame) == 0 || !chained) break;
            frames.push_back({read32(frame), read32(frame + 4), frame + kFrameHeader});
        }
        return frames;
    }

    // One past the last frame that ends a commit: the frames after it were never committed.
    std::size_t committedEnd() const {
        for (std::size_t i = frames.size(); i > 0; --i)
            if (frames[i - 1].commitSize != 0) return i;
        return 0;
    }
    // Each page's newest committed frame: the page as the log gives it.
    std::map<std::uint32_t, std::size_t> newestCommitted() const {
        std::map<std::uint32_t, std::size_t> newest;
        for (std::size_t i = 0, end = committedEnd(); i < end; ++i) newest[frames[i].page] = i;
        return newest;
    }
};

bool logHeaderValid(std::string_view bytes, bool& bigEndian) {
    if (bytes.size() < kLogHeaderSize) return false;
    const unsigned char* header = bytesOf(bytes);
    const std::uint32_t magic = read32(header);
    bigEndian = magic & 1;
    std::uint32_t sums[2] = {0, 0};
    Log::checksum(bigEndian, header, 24, sums);
    return (magic == 0x377f0682 || magic == 0x377f0683) && sums[0] == read32(header + 24) &&
           sums[1] == read32(header + 28) && validPageSize(read32(header + 8));
}

class PageReader {
public:
    PageReader(std::string_view file, std::string_view logBytes) : file_(file), log_(logBytes) {
        // A log whose header is damaged and whose first frame is not proven either may have held
        // commits: their pages are as an earlier save left them in the file.
        if (!log_.headerValid && logBytes.size() > kLogHeaderSize && log_.frames.empty()) {
            complete_ = false;
            earlier_ = true;
        }
        // The newest committed frame of each page stands in for the file's.
        const std::size_t committed = log_.committedEnd();
        frameOf_ = log_.newestCommitted();

        const bool headed =
            file.size() >= kFileHeader && std::memcmp(file.data(), "SQLite format 3", 16) == 0;
        if (headed) {
            const std::size_t size = read16(bytesOf(file) + 16);
            pageSize_ = size == 1 ? 65536 : size;
        }
        if (!validPageSize(pageSize_))
            pageSize_ = validPageSize(log_.pageSize) ? log_.pageSize : guessPageSize(file);
        if (!validPageSize(pageSize_)) {
            complete_ = false;
            return;
        }
        usable_ = pageSize_;
        filePages_ = file.size() / pageSize_;
        if (file.size() % pageSize_ != 0) complete_ = false;
        pages_ = filePages_;
        for (const auto& [page, frame] : frameOf_) pages_ = std::max<std::size_t>(pages_, page);
        if (committed > 0) pages_ = log_.frames[committed - 1].commitSize;

        // Page 1 as it stands now (perhaps from the log) says how large the file should be and which
        // pages are free. A header that is gone says neither.
        const unsigned char* first = page(1);
        if (!first || std::memcmp(first, "SQLite format 3", 16) != 0) return;
        usable_ = pageSize_ - first[20];
        if (usable_ < 480) usable_ = pageSize_;
        const std::uint32_t counted = read32(first + 28);
        if (counted != 0 && read32(first + 92) == read32(first + 24) && counted > pages_) complete_ = false;
        markFreeList(read32(first + 32));
    }

    RowsFromPages read() {
        RowsFromPages result;
        if (!validPageSize(pageSize_)) {
            result.complete = false;
            return result;
        }
        // Pages the log holds first, its later frames first, then the file's own.
        std::vector<std::pair<std::size_t, std::uint32_t>> order;  // (newness, page)
        for (std::uint32_t number = 1; number <= pages_; ++number) {
            const auto frame = frameOf_.find(number);
            order.emplace_back(frame == frameOf_.end() ? 0 : frame->second + 1, number);
        }
        std::stable_sort(order.begin(), order.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        std::set<std::uint32_t> unknown;
        for (const auto& [newness, number] : order) {
            if (free_.count(number)) continue;
            const unsigned char* data = page(number);
            if (!data) {
                complete_ = false;  // cut off the file's end
                continue;
            }
            const std::size_t offset = headerOffset(number);
            // A page of zeros is no page of the b-tree either: one that held rows may have been
            // wiped.
            if (!looksLikeBtreePage(data, pageSize_, offset)) {
                unknown.insert(number);
                continue;
            }
            const unsigned char type = data[offset];
            if (type == kIndexInterior || type == kIndexLeaf)
                readCells(data, offset, type, result.rows);
            else
                readTableOverflow(data, offset, type);
        }
        // What is neither a b-tree page, nor free, nor a row's overflow may have held rows.
        for (std::uint32_t number : unknown)
            if (!overflow_.count(number)) complete_ = false;
        result.complete = complete_;
        result.earlier = earlier_;
        return result;
    }

private:
    const unsigned char* page(std::size_t number) const {
        if (number == 0 || number > pages_) return nullptr;
        if (const auto frame = frameOf_.find(static_cast<std::uint32_t>(number)); frame != frameOf_.end())
            return log_.frames[frame->second].data;
        if (number > filePages_) return nullptr;
        return bytesOf(file_) + (number - 1) * pageSize_;
    }

    void markFreeList(std::uint32_t trunk) {
        while (trunk != 0 && trunk <= pages_ && !free_.count(trunk)) {
            free_.insert(trunk);
            const unsigned char* data = page(trunk);
            if (!data) return;
            const std::size_t leaves = std::min<std::size_t>(read32(data + 4), usable_ / 4 - 2);
            for (std::size_t i = 0; i < leaves; ++i) free_.insert(read32(data + 8 + 4 * i));
            trunk = read32(data);
        }
    }

    // A cell's payload whole: its bytes on the page followed by its overflow chain. Nothing when it
    // runs off the page or the chain breaks.
    std::optional<std::string> payload(const unsigned char* data, const unsigned char* p, std::uint64_t size,
                                       bool index) {
        const std::size_t usable = usable_;
        const std::size_t most = index ? (usable - 12) * 64 / 255 - 23 : usable - 35;
        const std::size_t least = (usable - 12) * 32 / 255 - 23;
        std::size_t local = static_cast<std::size_t>(size);
        if (size > most) {
            local = least + static_cast<std::size_t>((size - least) % (usable - 4));
            if (local > most) local = least;
        }
        const unsigned char* end = data + usable;
        if (p > end || static_cast<std::size_t>(end - p) < local + (size > local ? 4 : 0))
            return std::nullopt;
        std::string bytes(reinterpret_cast<const char*>(p), local);
        std::uint32_t next = size > local ? read32(p + local) : 0;
        std::set<std::uint32_t> chain;
        while (bytes.size() < size) {
            const unsigned char* link = page(next);
            if (!link || !chain.insert(next).second) return std::nullopt;
            overflow_.insert(next);
            const std::size_t take = std::min<std::size_t>(size - bytes.size(), usable - 4);
            bytes.append(reinterpret_cast<const char*>(link + 4), take);
            next = read32(link);
        }
        return bytes;
    }

    void readCells(const unsigned char* data, std::size_t offset, unsigned char type,
                   std::vector<StoredRow>& rows) {
        const std::size_t headerSize = type == kIndexInterior ? 12 : 8;
        const std::size_t cells = read16(data + offset + 3);
        for (std::size_t i = 0; i < cells; ++i) {
            // An interior cell starts with its left child's page number.
            const std::size_t cell =
                read16(data + offset + headerSize + 2 * i) + (type == kIndexInterior ? 4 : 0);
            if (cell >= pageSize_) {
                complete_ = false;
                continue;
            }
            const unsigned char* p = data + cell;
            std::uint64_t size = 0;
            // A row larger than any the program writes is damage, not a row.
            const bool read = readVarint(p, data + pageSize_, size) && size <= (1u << 30);
            const auto bytes = read ? payload(data, p, size, true) : std::nullopt;
            auto row = bytes ? decodeRow(*bytes) : std::nullopt;
            if (row)
                rows.push_back(std::move(*row));
            else
                complete_ = false;
        }
    }

    // The settings table's schema row and any other of a table b-tree may run on over overflow
    // pages too; those pages are accounted for, not read.
    void readTableOverflow(const unsigned char* data, std::size_t offset, unsigned char type) {
        if (type != kTableLeaf) return;
        const std::size_t cells = read16(data + offset + 3);
        for (std::size_t i = 0; i < cells; ++i) {
            const unsigned char* p = data + read16(data + offset + 8 + 2 * i);
            std::uint64_t size = 0, rowid = 0;
            if (!readVarint(p, data + pageSize_, size) || !readVarint(p, data + pageSize_, rowid) ||
                size > (1u << 30))
                continue;
            payload(data, p, size, false);
        }
    }

    // A record of exactly three texts (key, name, value); nothing for any other.
    static std::optional<StoredRow> decodeRow(const std::string& record) {
        const auto* start = bytesOf(record);
        const auto* end = start + record.size();
        const unsigned char* p = start;
        std::uint64_t headerSize = 0;
        if (!readVarint(p, end, headerSize) || headerSize > record.size()) return std::nullopt;
        const unsigned char* headerEnd = start + headerSize;
        std::uint64_t lengths[3];
        for (std::uint64_t& length : lengths) {
            std::uint64_t type = 0;
            if (!readVarint(p, headerEnd, type) || type < 13 || type % 2 == 0) return std::nullopt;
            length = (type - 13) / 2;
        }
        if (p != headerEnd || headerSize + lengths[0] + lengths[1] + lengths[2] != record.size())
            return std::nullopt;
        const char* text = record.data() + headerSize;
        StoredRow row{std::string(text, lengths[0]), std::string(text + lengths[0], lengths[1]),
                      std::string(text + lengths[0] + lengths[1], lengths[2])};
        return row;
    }

    std::string_view file_;
    Log log_;
    std::map<std::uint32_t, std::size_t> frameOf_;  // page number -> its newest committed frame
    std::size_t pageSize_ = 0;
    std::size_t usable_ = 0;
    std::size_t filePages_ = 0;
    std::size_t pages_ = 0;
    std::set<std::uint32_t> free_;
    std::set<std::uint32_t> overflow_;
    bool complete_ = true;
    bool earlier_ = false;
};

}  // namespace

RowsFromPages ReadRowsPageByPage(std::string_view file, std::string_view log) {
    return PageReader(file, log).read();
}

bool LogHoldsCommits(std::string_view bytes) {
    return Log(bytes).committedEnd() > 0;
}

bool LogHeaderDamaged(std::string_view bytes) {
    bool bigEndian = false;
    return bytes.size() > kLogHeaderSize && !logHeaderValid(bytes, bigEndian);
}

bool LogLosesCommits(std::string_view file, std::string_view bytes) {
    if (!LogHeaderDamaged(bytes)) return false;
    // SQLite drops the log whole. Nothing is lost by that where the file holds every page the log's
    // commits give already: a power loss tore the header of a log that was starting over, whose
    // frames a checkpoint had copied into the file before.
    const Log log(bytes);
    const std::size_t committed = log.committedEnd();
    if (committed == 0) return true;
    const std::size_t pages = log.frames[committed - 1].commitSize;
    for (const auto& [page, frame] : log.newestCommitted()) {
        if (page > pages) continue;
        const std::size_t at = (page - 1) * log.pageSize;
        if (at + log.pageSize > file.size() ||
            std::memcmp(file.data() + at, log.frames[frame].data, log.pageSize) != 0)
            return true;
    }
    return false;
}

}  // namespace orv::platform

// The salvage of a damaged settings file at start-up: the damaged file set aside with its log, a new
// file holding every value that can still be read put in its place, and what the user is told of it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace orv::platform {

// What became of a damaged store file.
struct SalvagedStore {
    std::filesystem::path damaged = {};  // the damaged file, kept as it was
    std::filesystem::path fresh = {};    // the new file in its place
    std::size_t rows = 0;                // the values that could still be read, all of them in `fresh`
    // False when part of the file could not be read, so that it held values `fresh` lacks.
    bool complete = true;
    std::filesystem::path damagedJournal = {};  // the write-ahead log kept beside `damaged`, if there was one
    // Empty when the new file took the damaged one's place. Otherwise it could not, and was left
    // here; the store then starts without a file at `fresh`, on factory values.
    std::filesystem::path unplaced = {};
    // An earlier start was stopped after it had moved the damaged file aside; this one put the new
    // file that start had written in its place. Whether that start could read all of the damaged
    // file is not known here, so `complete` is false.
    bool resumed = false;
    // The file is damaged, but another program has it open, so it could not be set aside: it was
    // left exactly as it is (`damaged` names it, nothing was copied), and no save may go into it
    // until a later start has set it aside. `holder` names that program as ProgramHoldingLock
    // does; empty when it cannot be known.
    bool held = false;
    std::string holder = {};
    // Part of the damaged file's last changes could not be read, so some of the values in `fresh`
    // may be those of an earlier save.
    bool earlier = false;
};

// A value the caller expects every store that holds values to hold.
struct ExpectedRow {
    std::string key, name;
};

// How far the check of a store file goes: SQLite's quick check (the full one only where an expected
// value is missing), or its full check, which also sees pages that are intact but out of place.
enum class StoreCheck { Quick, Full };

// Whether the program knows a row's key and name. A row it does not know, its text mangled by the
// damage, is a setting lost, not one carried over.
using KnownRow = std::function<bool(std::string_view key, std::string_view name)>;

// Renames a file, replacing what the new name held; false when it could not. A salvage moves its
// files through one, so that a test can make a move fail.
using FileMove = std::function<bool(const std::filesystem::path& from, const std::filesystem::path& to)>;
bool RenameFile(const std::filesystem::path& from, const std::filesystem::path& to);

// Checks the store file (SQLite's quick check, and its write-ahead log's header) and, when it
// is damaged, keeps it beside as "<file>.damaged-<date>" (with its log) and puts a fresh file in its
// place holding every value on a page that is still intact. An empty file beside a log that holds
// committed pages is damaged too. Where the file holds values but not `expected`, or with
// StoreCheck::Full always, the check is SQLite's full one, which also sees pages that are intact but
// out of place, so that lookups miss the values on them. Rows `known` does not know (when given)
// are left out and make the salvage incomplete. Nothing when the file is intact, missing, being
// written by another program with nothing found damaged in what can be read then (its log always,
// the file itself with the full check), write-protected or no store at all, or when the damaged
// file cannot be moved aside; those are left exactly as they are. A damaged file another program
// has open is left as it is too, with its log, and reported `held`. Once the damaged file has been
// moved, the salvage is always reported, also when the new file cannot take its place
// (`unplaced`); a salvage stopped after that move (the new file written, no file in its place) is
// finished by the next call and reported (`resumed`).
std::optional<SalvagedStore> SalvageDamagedStore(const std::filesystem::path& file, std::string_view date,
                                                 const FileMove& move = RenameFile,
                                                 const std::optional<ExpectedRow>& expected = std::nullopt,
                                                 StoreCheck check = StoreCheck::Quick,
                                                 const KnownRow& known = {});

// What the user is told of a salvage: what was kept where, and how many values were carried over,
// plainly fewer than the file held, or none.
std::string SalvageMessage(const SalvagedStore& salvaged);

}  // namespace orv::platform

// The user's settings store as a start opens it: the check of the file made before anything reads
// it, and what becomes of a damaged file.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "platform/store.h"
#include "platform/store_paths.h"
#include "platform/store_salvage.h"
#include "shell/command_line.h"

namespace orv::shell {

struct OpenedUserStore {
    std::unique_ptr<platform::Store> store;
    // The damaged file set aside (SalvageMessage says what became of it), or found damaged but held
    // by another program (`held`); nothing when the file was left as it is.
    std::optional<platform::SalvagedStore> salvaged;
};

// The store at `paths` for a start in `mode`, a damaged file set aside first (the set-aside file is
// named after `date`). A file that holds values but not the marker that settings exist gets
// SQLite's full check first: the factory step that follows writes into it. So does every start
// that writes a batch: one that can open the properties window, where a lookup that misses a value
// on a page out of place would show its default and an Accept would save that over the user's
// value, and a template's, whose batch would add a second row for each value its lookups miss. The
// saver writes nothing over a value it reads, and starts on the quick check. A damaged file another program
// holds stays as it is, and the store takes no write into it.
OpenedUserStore OpenUserStore(const platform::StorePaths& paths, StartMode mode, std::string_view date);

}  // namespace orv::shell

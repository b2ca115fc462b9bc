/*
 * Reports a failed table lookup on standard error, giving name, index and table, then aborts.
 */
#include "settings/lookup.h"

#include <cstdio>
#include <cstdlib>

namespace orv::settings {

void MissingTableRow(std::string_view table, std::string_view name, int index) {
    std::fprintf(stderr, "Orrivane: no row \"%.*s\"", static_cast<int>(name.size()), name.data());
    // The default index of -1 means the lookup had none, so no "(n)" is printed.
    if (index >= 0) std::fprintf(stderr, "(%d)", index);
    std::fprintf(stderr, " in the %.*s table\n", static_cast<int>(table.size()), table.data());
    std::abort();
}

}  // namespace orv::settings

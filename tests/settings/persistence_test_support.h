// Helpers shared by the template and record persistence tests: the shared temporary folder and
// whole file reads and writes, and a galaxy type filled with a distinct value in every stored field.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "settings/galaxy_type.h"
#include "settings/galaxy_type_fields.h"
#include "settings/record_persistence_table.h"
#include "tests/support/temp_folder.h"

namespace orv::settings::testing {

// The text with every LF turned into CR LF.
inline std::string WithCrLf(const std::string& text) {
    std::string out;
    for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

// Every stored field gets a value no other field has, of its own kind: 16-bit values above 1000,
// 32-bit values beyond the 16-bit range, singles with a fraction. The point and atom blocks are
// full, every column distinct and within the five-character columns of the stored text.
inline void FillDistinct(GalaxyType& type, int seed) {
    int n = seed * 100;
    for (const auto& row : GalaxyTypeValues()) {
        ++n;
        std::visit(
            [&](auto* f) {
                using T = std::remove_pointer_t<decltype(f)>;
                if constexpr (std::is_same_v<T, Integer>)
                    *f = static_cast<Integer>(1000 + n);
                else if constexpr (std::is_same_v<T, Long>)
                    *f = 100000 + n;
                else if constexpr (std::is_same_v<T, Single>)
                    *f = static_cast<Single>(n) + 0.375f;
                else
                    *f = "Galaxy name " + std::to_string(n);
            },
            row.field(type));
    }
    type.Ifs.IFS_Points = kIfsPointCount;
    type.Molecule.Atoms = kAtomCount;
    int column = seed * 10;
    for (auto view : {IfsView(type), AtomView(type)}) {
        for (Integer* centre : view.center) *centre = static_cast<Integer>(++column);
        for (Integer* values : view.columns)
            for (int slot = 0; slot < view.capacity; ++slot)
                values[slot] = static_cast<Integer>(++column % 10000);
    }
}

// Every stored field equal: the main values, both counts, both centres and the slots in use.
inline void ExpectSameStoredFields(const GalaxyType& expected, const GalaxyType& actual) {
    for (const auto& row : GalaxyTypeValues()) {
        const FieldPtr e = row.field(const_cast<GalaxyType&>(expected));
        const FieldPtr a = row.field(const_cast<GalaxyType&>(actual));
        std::visit([&](auto* ef) { EXPECT_EQ(*ef, *std::get<decltype(ef)>(a)) << row.name; }, e);
    }
    const auto compare = [](auto ev, auto av, const char* block) {
        ASSERT_EQ(*ev.count, *av.count) << block;
        for (std::size_t i = 0; i < ev.center.size(); ++i) EXPECT_EQ(*ev.center[i], *av.center[i]) << block;
        for (std::size_t c = 0; c < kSlotColumns; ++c)
            for (int slot = 0; slot < SlotsInUse(ev); ++slot)
                EXPECT_EQ(ev.columns[c][slot], av.columns[c][slot])
                    << block << " slot " << slot << " col " << c;
    };
    compare(IfsView(expected), IfsView(actual), "IFS");
    compare(AtomView(expected), AtomView(actual), "ATOMIC");
}

}  // namespace orv::settings::testing

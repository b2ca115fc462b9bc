// The fixed-column atom rows without a window: the columns, reading them back, and the structure
// type names that must match exactly.
#include "ui/editors/molecule_rows.h"

#include <gtest/gtest.h>

namespace orv::ui::editors {
namespace {

TEST(MoleculeRows, ColumnsAreFixedAndReadBack) {
    const std::string row = FormatAtomRow("Chlorine", kStructureTypeNames[10], {99, 0, 9999, 123456, 7});
    EXPECT_EQ(row, "Chlorine          Octamatrix    99     0  9999  123456       7");
    ASSERT_EQ(row.size(), static_cast<std::size_t>(kAtomRowLength));
    EXPECT_EQ(RowTypeText(row), "Octamatrix");
    EXPECT_EQ(RowNumberTexts(row), (std::array<std::string, 5>{"99", "0", "9999", "123456", "7"}));
    // A short or empty row reads as empty columns, not past its end.
    EXPECT_EQ(RowNumberTexts("Carbon"), (std::array<std::string, 5>{}));
}

TEST(MoleculeRows, StructureTypesMatchExactlyAndOddNumbersAreGuarded) {
    for (std::string_view name : kStructureTypeNames) EXPECT_EQ(name.size(), 10u);
    EXPECT_EQ(FindStructureType(" 6 Point  "), 1);
    EXPECT_EQ(FindStructureType("Hexamatrix"), 11);
    EXPECT_EQ(FindStructureType("6 Point   "), 0);  // blanks count
    EXPECT_EQ(FindStructureType("cube      "), 0);  // and case
    EXPECT_EQ(StructureTypeName(-3), "Single    ");
    EXPECT_EQ(StructureTypeName(12), "Hexamatrix");
}

}  // namespace
}  // namespace orv::ui::editors

/*
 * Tests the lookups of element properties and structure point counts. GetElementProperty takes an
 * element number and a property name in any letter case and returns a variant. A known element
 * gives its value in the type that belongs to the property. An element outside the table gives an
 * empty value of that same type. An unknown property name gives std::monostate.
 * GetAtomTypePointCount returns an optional that is empty for any type outside 0 to
 * kStructureTypeCount - 1.
 */
#include "settings/element_tables.h"

#include <gtest/gtest.h>

#include <string>

namespace orv::settings {
namespace {

TEST(ElementTables, PropertiesAreFoundWhateverTheCaseOfTheirName) {
    struct Case {
        Integer element;
        const char* property;
        ElementProperty expected;
    };
    const Case cases[] = {
        {17, "SYMBOL", std::string("Cl")},
        {6, "Color", Integer{210}},
        {8, "color", Integer{0}},  // oxygen has no hue of its own
        {16, "radius", Single{40}},
        {1, "Name", std::string("Hydrogen")},
        {4, "name", std::string("Beryllim")},
        {11, "Shells", std::string("2,8,1")},
        {2, "RADIUS", Single{12}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetElementProperty(c.element, c.property), c.expected) << c.element << " " << c.property;
}

TEST(ElementTables, ElementsOutsideTheTableGiveEmptyValuesOfTheirKind) {
    // Elements 1 and 17 are found in the first test, so 0 and 18 test both edges of the table. -1
    // and a large value test numbers far outside it.
    for (const Integer element : {Integer{0}, Integer{18}, Integer{-1}, Integer{32767}}) {
        EXPECT_EQ(GetElementProperty(element, "name"), ElementProperty(std::string()));
        EXPECT_EQ(GetElementProperty(element, "Symbol"), ElementProperty(std::string()));
        EXPECT_EQ(GetElementProperty(element, "shells"), ElementProperty(std::string()));
        EXPECT_EQ(GetElementProperty(element, "Color"), ElementProperty(Integer{0}));
        EXPECT_EQ(GetElementProperty(element, "radius"), ElementProperty(Single{0}));
    }
}

TEST(ElementTables, UnknownPropertiesGiveTheEmptyValue) {
    // Element 18 is outside the table, yet an unknown name still gives monostate, not an empty
    // string. So the check of the name comes before the check of the element. "name " shows that
    // names are not trimmed, and "colour" shows that no other spelling is accepted.
    for (const Integer element : {Integer{0}, Integer{1}, Integer{17}, Integer{18}})
        for (const char* property : {"weight", "", "colour", "name "})
            EXPECT_TRUE(std::holds_alternative<std::monostate>(GetElementProperty(element, property)))
                << element << " '" << property << "'";
}

TEST(ElementTables, StructureTypesCountTheirPoints) {
    const Integer expected[kStructureTypeCount] = {1, 6, 8, 18, 26, 38, 1, 1, 1, 1, 1, 1, 1, 1};
    for (Integer type = 0; type < kStructureTypeCount; ++type)
        EXPECT_EQ(GetAtomTypePointCount(type), expected[type]) << type;
    EXPECT_FALSE(GetAtomTypePointCount(-1).has_value());
    // 14 is the first type past the fourteen entries of `expected`.
    EXPECT_FALSE(GetAtomTypePointCount(14).has_value());
}

}  // namespace
}  // namespace orv::settings

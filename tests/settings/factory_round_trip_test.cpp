// Every factory preset must survive a save to the store and a load back unchanged: a preset that
// validation or a reader would alter would silently change on the user's first save.
#include <gtest/gtest.h>

#include <memory>

#include "persistence_test_support.h"
#include "platform/memory_store.h"
#include "settings/factory_galaxy_types.h"
#include "settings/record_persistence.h"

namespace orv::settings {
namespace {

class FactoryRoundTrip : public ::testing::TestWithParam<Integer> {};

TEST_P(FactoryRoundTrip, EveryPresetSavesAndReloadsUnchanged) {
    FactoryGalaxyTables factory;
    InitFactoryGalaxyTables(factory);
    auto saved = std::make_unique<SettingsTables>();
    LoadFactorySet(*saved, factory, GetParam());

    platform::MemoryStore store;
    Registry registry(store);
    ASSERT_TRUE(SaveAllGalaxyTypes(registry, *saved));
    ASSERT_TRUE(SaveAllComposites(registry, *saved));

    auto loaded = std::make_unique<SettingsTables>();
    LoadAllGalaxyTypes(registry, *loaded, kHiveUser);
    LoadAllComposites(registry, *loaded, kHiveUser);

    for (int i = 0; i < kUserGalaxyTypes; ++i) {
        SCOPED_TRACE(::testing::Message() << "galaxy type " << i);
        testing::ExpectSameStoredFields(saved->GalaxyTypes[i], loaded->GalaxyTypes[i]);
    }
    for (int c = 0; c < kCompositeCount; ++c) {
        const CompositeGalaxy& s = saved->Composites[c];
        const CompositeGalaxy& l = loaded->Composites[c];
        EXPECT_EQ(s.CompGalName, l.CompGalName) << c;
        EXPECT_EQ(s.CompGalPct, l.CompGalPct) << c;
        ASSERT_EQ(s.CompGalCount, l.CompGalCount) << c;
        for (int m = 0; m < s.CompGalCount; ++m) EXPECT_EQ(s.CompGalType[m], l.CompGalType[m]) << c;
    }
}

INSTANTIATE_TEST_SUITE_P(BothSets, FactoryRoundTrip, ::testing::Values(Integer{0}, Integer{1}));

}  // namespace
}  // namespace orv::settings

// One engine on an in-memory settings store, a fake frame host and a scripted random source.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "engine/context.h"
#include "engine/test_doubles.h"
#include "platform/memory_store.h"
#include "settings/registry.h"

namespace orv::engine {

struct EngineRig {
    platform::MemoryStore store;
    settings::Registry registry{store};
    std::unique_ptr<settings::SettingsTables> tables = std::make_unique<settings::SettingsTables>();
    FakeFrameHost host;
    ScriptedRandom random;
    std::unique_ptr<EngineContext> ctx = std::make_unique<EngineContext>(host, random, registry, *tables);

    void Set(std::string_view section, std::string_view name, std::string_view value) {
        ASSERT_TRUE(registry.RegWriteString(section, name, value));
    }
    settings::GalaxyType& Type(int t) { return tables->GalaxyTypes[t]; }
};

class EngineTest : public ::testing::Test {
protected:
    EngineRig rig;
    EngineContext& ctx = *rig.ctx;
};

// The channels of a colour, for readable expectations.
struct Rgb {
    std::uint32_t r, g, b;
    bool operator==(const Rgb&) const = default;
};
inline Rgb ToRgb(std::uint32_t c) {
    return {c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF};
}
inline void PrintTo(const Rgb& c, std::ostream* os) {
    *os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

}  // namespace orv::engine

// A whole engine without a window, for tests, benchmarks and the development renderer: an
// in-memory settings store, a frame host whose clock moves only when the engine pumps or waits, a
// seeded random source and a framebuffer as the drawing surface. Runs are deterministic: the same
// seed and settings give the same frames.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/context.h"
#include "engine/framebuffer.h"
#include "engine/random.h"
#include "engine/test_doubles.h"
#include "platform/memory_store.h"
#include "settings/registry.h"

namespace orv::test_support {

class HeadlessUniverse {
public:
    // A black width x height surface with its projection set as a host window sets it, the focal
    // length at its stored default, no frame delay (one pump per frame), the trig tables built and
    // the source seeded.
    HeadlessUniverse(std::int32_t width, std::int32_t height, std::uint64_t seed);

    // Stores factory set 0's galaxy types and composites as the current user's settings, as a host
    // does on its first run.
    void StoreFactorySet0();
    // Stores a whole template file as the current user's settings; false when it is refused.
    bool StoreTemplate(std::string_view file);
    // Stores one value of section "Universe" (for example "Universe_Stars", "30000").
    void SetUniverseValue(std::string_view name, std::string_view value);
    // Loads the stored universe values and tables for a run, rebuilding palettes and hue wheels,
    // and prepares the surface; the random source restarts from the seed.
    void LoadForRun();
    // Ends the next run after `frames` frame waits.
    void StopAfterFrames(int frames);

    engine::EngineContext& Context() { return *ctx_; }
    engine::Framebuffer& Surface() { return surface_; }
    engine::FakeFrameHost& Host() { return host_; }
    settings::Registry& Registry() { return registry_; }
    settings::SettingsTables& Tables() { return *tables_; }

    // FNV-1a over the framebuffer's pixels: equal frames give equal hashes.
    std::uint64_t FrameHash() const;
    int LitPixels() const;

private:
    std::uint64_t seed_;
    platform::MemoryStore store_;
    settings::Registry registry_{store_};
    std::unique_ptr<settings::SettingsTables> tables_ = std::make_unique<settings::SettingsTables>();
    engine::FakeFrameHost host_;
    engine::Random random_;
    std::unique_ptr<engine::EngineContext> ctx_;
    engine::Framebuffer surface_;
};

}  // namespace orv::test_support

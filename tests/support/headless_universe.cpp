/*
 * Builds a windowless engine on a framebuffer and an in-memory registry, writes settings into that
 * registry, loads them for a run and reduces the drawn pixels to a hash or a lit count. The usual
 * order is construct, store settings, LoadForRun, StopAfterFrames, run, then read FrameHash or
 * LitPixels.
 */
#include "tests/support/headless_universe.h"

#include "engine/display.h"
#include "engine/universe_settings.h"
#include "settings/factory_galaxy_types.h"
#include "settings/record_persistence.h"
#include "settings/template_file.h"
#include "settings/template_transfer.h"

namespace orv::test_support {

HeadlessUniverse::HeadlessUniverse(std::int32_t width, std::int32_t height, std::uint64_t seed)
    : seed_(seed), random_(seed), surface_(width, height) {
    ctx_ = std::make_unique<engine::EngineContext>(host_, random_, registry_, *tables_);
    engine::BuildTrigTables(ctx_->Trig);
    engine::InitDisplayParameters(*ctx_, surface_, false);
    ctx_->Display.SurfaceDC = &surface_;
    ctx_->Display.DisplaySurface = &surface_;
    // Frames as fast as they are drawn: one pump per frame, and the fake clock never waits.
    ctx_->Pacing.FrameDelay = 0;
    random_.Seed(seed_);  // the display set-up reseeds from the clock
}

void HeadlessUniverse::StoreFactorySet0() {
    auto factory = std::make_unique<settings::FactoryGalaxyTables>();
    settings::InitFactoryGalaxyTables(*factory);
    settings::LoadFactorySet(*tables_, *factory, 0);
    settings::SaveAllGalaxyTypes(registry_, *tables_);
    settings::SaveAllComposites(registry_, *tables_);
}

bool HeadlessUniverse::StoreTemplate(std::string_view file) {
    settings::TemplateState tpl;
    return settings::ApplyTemplateToRegistry(registry_, tpl, *tables_, file);
}

void HeadlessUniverse::SetUniverseValue(std::string_view name, std::string_view value) {
    registry_.RegWriteString("Universe", name, value);
}

void HeadlessUniverse::LoadForRun() {
    engine::LoadUniverseSettings(*ctx_, false);
    engine::PrepareDrawingSurface(surface_);
    // Reseeding here makes every run start the sequence from the seed, whatever was drawn before.
    random_.Seed(seed_);
}

void HeadlessUniverse::StopAfterFrames(int frames) {
    // The stop flag is set at a pump count relative to now: with Pumps() at 5 and frames 3, it is
    // set at pump 8.
    host_.SetFlagAtPump(ctx_->Flags.StopFlag, host_.Pumps() + frames);
}

std::uint64_t HeadlessUniverse::FrameHash() const {
    // The 64-bit FNV-1a offset basis, with the FNV prime below; each whole pixel value is folded
    // in, so pixel order changes the hash.
    std::uint64_t h = 1469598103934665603ull;
    for (engine::Colour c : surface_.Pixels()) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

int HeadlessUniverse::LitPixels() const {
    int lit = 0;
    // Any nonzero colour counts as lit.
    for (engine::Colour c : surface_.Pixels()) lit += c != 0;
    return lit;
}

}  // namespace orv::test_support

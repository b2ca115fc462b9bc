#include "ui/dialogs/about_demo.h"

#include "engine/colour_tables.h"
#include "engine/display.h"
#include "engine/galaxy_preview.h"
#include "engine/universe_settings.h"

namespace orv::ui::dialogs {
namespace {

constexpr engine::GalaxyPreviewArgs kDemoComposite{.Index = 0,
                                                   .Mode = 1,
                                                   .FrameLimit = 400,
                                                   .StarBase = 4000,
                                                   .Trail = 1,
                                                   .Composite = true,
                                                   .StarFactor = 0.8f};
constexpr settings::Single kDemoZoom = 1.3f;

}  // namespace

AboutDemo::AboutDemo(engine::EngineContext& ctx, const settings::FactoryGalaxyTables& factory)
    : ctx_(ctx), factory_(factory), borrowed_(std::make_unique<Borrowed>()) {}

AboutDemo::~AboutDemo() = default;

void AboutDemo::SaveRestoreGalaxyRecords(bool save) {
    // Every entry, the composites' run-time stand-ins included: a preview running underneath the
    // About window reads them too.
    if (save)
        borrowed_->galaxyTypes = ctx_.Tables.GalaxyTypes;
    else
        ctx_.Tables.GalaxyTypes = borrowed_->galaxyTypes;
}

void AboutDemo::SaveRestoreCompositeRecords(bool save) {
    if (save)
        borrowed_->composites = ctx_.Tables.Composites;
    else
        ctx_.Tables.Composites = borrowed_->composites;
}

void AboutDemo::SaveRestoreEngineState(bool save) {
    // The palettes and hue wheels, the drawing surface with its focal length and projection, the
    // frame delay and the preview's star counts: a window underneath that runs a preview of its
    // own goes on drawing into its own picture with its own colours.
    if (save) {
        borrowed_->colours = ctx_.Colours;
        borrowed_->display = ctx_.Display;
        borrowed_->universe = ctx_.Universe;
        borrowed_->frameDelay = ctx_.Pacing.FrameDelay;
    } else {
        ctx_.Colours = borrowed_->colours;
        ctx_.Display = borrowed_->display;
        ctx_.Universe = borrowed_->universe;
        ctx_.Pacing.FrameDelay = borrowed_->frameDelay;
    }
}

void AboutDemo::RunDemo(engine::PixelSurface& picture) {
    SaveRestoreGalaxyRecords(true);
    SaveRestoreCompositeRecords(true);
    SaveRestoreEngineState(true);
    running_ = true;
    // Whatever ends the demo, the borrowed records and state go back.
    struct GiveBack {
        AboutDemo& demo;
        ~GiveBack() {
            demo.running_ = false;
            demo.SaveRestoreGalaxyRecords(false);
            demo.SaveRestoreCompositeRecords(false);
            demo.SaveRestoreEngineState(false);
        }
    } giveBack{*this};

    settings::LoadFactorySet(ctx_.Tables, factory_, 0);
    engine::BuildTypePalettes(ctx_.Tables, ctx_.Colours);
    engine::BuildHueWheels(ctx_, -1, -1);
    while (!ctx_.Flags.StopFlag) {
        engine::PrepareDrawingSurface(picture);
        engine::InitEditorPreviewDisplay(ctx_, picture, true, kDemoZoom);
        if (onComposite) onComposite(demoIndex_);
        engine::GalaxyPreviewArgs args = kDemoComposite;
        args.Index = demoIndex_;
        engine::RunGalaxyPreview(ctx_, args);
        demoIndex_ = static_cast<settings::Integer>((demoIndex_ + 1) % settings::kCompositeCount);
    }
}

}  // namespace orv::ui::dialogs

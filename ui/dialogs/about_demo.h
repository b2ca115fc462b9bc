// The About window's demo: the 16 factory composites played one after another in a small picture.
// The demo borrows the process-wide tables and the engine's drawing state: it keeps the user's
// records and that state aside, plays factory set 0, and gives everything back when it ends,
// however it ends, so that the user's edits (those not yet saved too) come back unchanged and the
// windows underneath find the engine as they left it.
#pragma once

#include <array>
#include <functional>
#include <memory>

#include "engine/context.h"
#include "engine/pixel_surface.h"
#include "settings/factory_galaxy_types.h"
#include "settings/galaxy_type.h"

namespace orv::ui::dialogs {

class AboutDemo {
public:
    AboutDemo(engine::EngineContext& ctx, const settings::FactoryGalaxyTables& factory);
    AboutDemo(const AboutDemo&) = delete;
    AboutDemo& operator=(const AboutDemo&) = delete;
    ~AboutDemo();

    // Plays composite after composite on `picture` until StopFlag is set: composites 0 to 15 in
    // turn, then again from 0, each for 400 frames of 3200 stars with no trail (a composite ends
    // at once when EffectAbortFlag is set). Returns with the user's records and the engine's
    // state back as they were.
    void RunDemo(engine::PixelSurface& picture);

    // The composite that plays next (0 to 15), and whether the demo is playing.
    settings::Integer DemoIndex() const { return demoIndex_; }
    bool Running() const { return running_; }

    // Called as each composite starts, with its number.
    std::function<void(settings::Integer)> onComposite;

private:
    // What the demo borrows, kept while it runs.
    struct Borrowed {
        std::array<settings::GalaxyType, settings::kGalaxyTypeCount> galaxyTypes;
        std::array<settings::CompositeGalaxy, settings::kCompositeCount> composites;
        engine::ColourTables colours;
        engine::DisplayState display;
        engine::UniverseSettings universe;
        settings::Long frameDelay = 0;
    };

    void SaveRestoreGalaxyRecords(bool save);
    void SaveRestoreCompositeRecords(bool save);
    void SaveRestoreEngineState(bool save);

    engine::EngineContext& ctx_;
    const settings::FactoryGalaxyTables& factory_;
    std::unique_ptr<Borrowed> borrowed_;
    settings::Integer demoIndex_ = 0;
    bool running_ = false;
};

}  // namespace orv::ui::dialogs

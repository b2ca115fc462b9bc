// What start-up hands every host window: the engine's context (run flags, start-up values, drawing
// surface), the services of the other subsystems and the frame host the engine pumps through.
#pragma once

#include <string>

#include "engine/context.h"
#include "settings/factory_galaxy_types.h"
#include "settings/template_file.h"
#include "shell/forms/form.h"
#include "shell/qt_frame_host.h"
#include "shell/services.h"

namespace orv::shell {

struct ShellSession {
    engine::EngineContext& ctx;
    ShellServices& services;
    QtFrameHost& host;
    settings::FactoryGalaxyTables& Factory;
    settings::TemplateState& Template;  // the current template file
    std::string HelpFilePath;

    forms::TwipsPerPixel Twips() const { return {ctx.Shell.TwipsPerPixelX, ctx.Shell.TwipsPerPixelY}; }
};

}  // namespace orv::shell

// Set-up of the drawing surface: the display parameters of a host window, the picture box of a
// preview, the trigonometric tables, and the preparation of a surface before a run.
#pragma once

#include "engine/context.h"
#include "engine/pixel_surface.h"

namespace orv::engine {

// Reads the focal length, the frame delay and the message settings from section "Advanced" of the
// current user, measures the surface (a preview's picture box in twips, so divided by the twips per
// pixel), sets the projection centre and scale, and reseeds the random source. It leaves SurfaceDC
// and DisplaySurface to the host.
void InitDisplayParameters(EngineContext& ctx, const PixelSurface& surface, bool isPreview);

// Makes a preview's picture box the drawing surface: size in pixels, centre, prepared surface and
// a scale that includes `zoom`. In editor mode the focal length becomes 1.0 and the frame delay 32
// ms; otherwise both stay as they are. Reseeds the random source; reads no settings.
void InitEditorPreviewDisplay(EngineContext& ctx, PixelSurface& pic, bool editorMode, Single zoom);

// CosTable and SinTable: cos and sin of i * pi / 1000, i = 0..1000, pi the single 3.1415927.
void BuildTrigTables(TrigTables& trig);

// A black surface ready for single-pixel drawing. Our surfaces draw straight into their pixels
// with a plain copy, so preparing one is clearing it to black.
void PrepareDrawingSurface(PixelSurface& surface);

}  // namespace orv::engine

#pragma once
// The render area's public headers in one include. Internal headers (render_world.h, gl_backend.h, font_cache.h,
// shader_sources.h) are not for other folders.
#include "engine/render/bounds.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/overlay.h"
#include "engine/render/particle_system.h"
#include "engine/render/procedural_meshes.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/render/trail_renderer.h"

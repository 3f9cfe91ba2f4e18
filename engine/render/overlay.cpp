/*
 * Queues quads, triangle lists and texts as commands to be drawn over the picture, in slots reused
 * from frame to frame. Draw calls append through one shared helper, and once the list is marked
 * drawn the next append starts it over. Registered painters refill the list in RunPainters, which
 * first drops what was queued. Triangle vertices and textures are borrowed, so they must stay
 * alive until drawn.
 */
#include "engine/render/overlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <SDL2/SDL_ttf.h>

#include "engine/core/engine_state.h"
#include "engine/render/font_cache.h"
#include "engine/render/overlay_state.h"

namespace Engine {

namespace {
OverlayState& State() { return *CurrentEngineState().overlay; }
// Slots past `count` keep their old contents, so a caller must overwrite every field its kind
// uses. After a drawn list of three, the next call returns slot 0 and leaves `count` at 1. The
// reference holds only until the next call, which may grow the vector.
OverlayCommand& Next() {
    auto& s = State();
    if (s.drawn) {
        s.count = 0;
        s.drawn = false;
    }
    if (s.count == s.commands.size()) s.commands.emplace_back();
    return s.commands[s.count++];
}
}  // namespace

void Overlay::DrawRect(const glm::vec2& min, const glm::vec2& size, const glm::vec4& color) {
    DrawQuad({min, min + glm::vec2(size.x, 0), min + size, min + glm::vec2(0, size.y)}, color);
}

void Overlay::DrawQuad(const std::array<glm::vec2, 4>& corners, const glm::vec4& color, const Texture2D* texture,
                       const glm::vec4& uvRect) {
    OverlayCommand& c = Next();
    c.kind = OverlayCommand::Kind::Quad;
    c.corners = corners;
    c.color = color;
    c.texture = texture;
    c.uvRect = uvRect;
    c.text.clear();
    c.triangles = {};
}

void Overlay::DrawTriangles(std::span<const OverlayVertex> vertices, const Texture2D* texture) {
    if (vertices.size() < 3) return;
    OverlayCommand& c = Next();
    c.kind = OverlayCommand::Kind::Triangles;
    c.color = glm::vec4(1);
    c.texture = texture;
    c.text.clear();
    // Keeps whole triangles only: 7 vertices give 6.
    c.triangles = vertices.first(vertices.size() / 3 * 3);
}

void Overlay::DrawText(std::string_view text, const glm::vec2& position, float pixelSize, const glm::vec4& color,
                       TextAnchor anchor) {
    if (text.empty()) return;
    OverlayCommand& c = Next();
    c.kind = OverlayCommand::Kind::Text;
    c.corners = {position, position, position, position};
    c.color = color;
    c.texture = nullptr;
    c.text.assign(text);
    c.pixelSize = pixelSize;
    c.anchor = anchor;
    c.triangles = {};
}

glm::vec2 Overlay::MeasureText(std::string_view text, float pixelSize) {
    TTF_Font* font = FontCache::Get(static_cast<int>(std::lround(pixelSize)));
    if (!font || text.empty()) return {0, 0};
    int w = 0, h = 0;
    // SDL_ttf needs a null-terminated string, which a string_view does not promise.
    const std::string copy(text);
    if (TTF_SizeUTF8(font, copy.c_str(), &w, &h) != 0) return {0, 0};
    return {static_cast<float>(w), static_cast<float>(h)};
}

void Overlay::SetFontPath(const std::filesystem::path& path) { FontCache::SetPath(path); }
const std::filesystem::path& Overlay::fontPath() { return FontCache::Path(); }

int Overlay::AddPainter(std::function<void()> painter) {
    auto& s = State();
    // Ids count up and are not positions, so removing one painter leaves the others' ids valid.
    s.painters.emplace_back(s.nextPainter, std::move(painter));
    return s.nextPainter++;
}

void Overlay::RemovePainter(int id) {
    std::erase_if(State().painters, [id](const auto& p) { return p.first == id; });
    // Queued triangle lists may point into the painter's buffers: none is drawn after its painter goes (the
    // painters that remain queue theirs again at the next pass).
    for (OverlayCommand& c : State().commands)
        if (c.kind == OverlayCommand::Kind::Triangles) {
            c.triangles = {};
            c.texture = nullptr;
        }
}

// Includes leftover slots: only the first CommandCount() entries belong to the current list.
const std::vector<OverlayCommand>& Overlay::Commands() { return State().commands; }
size_t Overlay::CommandCount() { return State().count; }

void Overlay::RunPainters() {
    auto& s = State();
    // With no painters, commands queued directly stay in the list.
    if (s.painters.empty()) return;
    // Painters queue this frame's commands afresh.
    s.count = 0;
    s.drawn = false;
    for (size_t i = 0; i < s.painters.size(); ++i) s.painters[i].second();
}

// Only sets the flag: the list stays readable until the next command or painter run restarts it.
void Overlay::MarkDrawn() { State().drawn = true; }

}  // namespace Engine

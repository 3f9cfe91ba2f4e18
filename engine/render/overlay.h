#pragma once
// Screen-space drawing over the 3D picture: coloured or textured quads and single-line texts, in pixels with the
// origin at the bottom left. Calls queue commands that the render phase draws in call order after every camera; what
// was queued stays until something is queued after the next render phase, so a screenshot taken between frames shows
// the last frame's overlay. Headless nothing is drawn, but MeasureText works (it reads the font, not the GPU).
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace Engine {

class Texture2D;

enum class TextAnchor {
    LowerLeft,
    LowerCenter,
    LowerRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    UpperLeft,
    UpperCenter,
    UpperRight
};

/// One corner of a triangle drawn by Overlay::DrawTriangles: pixels, texture coordinates, RGBA 0..1.
struct OverlayVertex {
    glm::vec2 position{0};
    glm::vec2 uv{0};
    glm::vec4 color{1};
};

/// One queued overlay command (read by the GPU backend).
struct OverlayCommand {
    enum class Kind { Quad, Text, Triangles } kind = Kind::Quad;
    std::array<glm::vec2, 4> corners{};  // bottom-left, bottom-right, top-right, top-left
    glm::vec4 color{1};
    const Texture2D* texture = nullptr;
    glm::vec4 uvRect{0, 0, 1, 1};  // u min, v min, u max, v max
    std::string text;
    float pixelSize = 0;
    TextAnchor anchor = TextAnchor::LowerLeft;
    std::span<const OverlayVertex> triangles;  // Kind::Triangles: three vertices a triangle
};

class Overlay {
public:
    /// An axis-aligned rectangle from `min` of `size` pixels in one colour (RGBA 0..1).
    static void DrawRect(const glm::vec2& min, const glm::vec2& size, const glm::vec4& color);
    /// A quad by its corners (bottom-left, bottom-right, top-right, top-left; rotated rectangles allowed), tinted by
    /// `color`, showing `texture` (nullptr: plain colour) over `uvRect` (u min, v min, u max, v max). The texture must
    /// live until the end of the frame.
    static void DrawQuad(const std::array<glm::vec2, 4>& corners, const glm::vec4& color,
                         const Texture2D* texture = nullptr, const glm::vec4& uvRect = {0, 0, 1, 1});
    /// Triangles (three vertices each) showing `texture` (nullptr: plain colour), in one draw call however many. The
    /// vertices are read at draw time: they and the texture must stay unchanged until the end of the frame (a UI
    /// canvas hands its batch buffer here).
    static void DrawTriangles(std::span<const OverlayVertex> vertices, const Texture2D* texture);
    /// One line of UTF-8 text, `pixelSize` pixels tall (typically 32 on a 960-pixel screen), its `anchor` point at
    /// `position`.
    static void DrawText(std::string_view text, const glm::vec2& position, float pixelSize, const glm::vec4& color,
                         TextAnchor anchor = TextAnchor::LowerLeft);
    /// Width and height in pixels of a line of text at `pixelSize`; (0, 0) when the font cannot be read.
    static glm::vec2 MeasureText(std::string_view text, float pixelSize);

    /// The TrueType font of every text; by default $CROWD_FONT, else /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf.
    /// A missing font logs one error naming the path and draws no text.
    static void SetFontPath(const std::filesystem::path& path);
    static const std::filesystem::path& fontPath();

    /// Painters run at the start of every overlay pass with a GPU (UI canvases draw themselves there). Returns an id
    /// for RemovePainter.
    static int AddPainter(std::function<void()> painter);
    /// Stops a painter; the triangle lists queued so far are dropped, since they may point into its buffers.
    static void RemovePainter(int id);

    /// For the backend: the queued commands, then the mark that they were drawn.
    static const std::vector<OverlayCommand>& Commands();
    static size_t CommandCount();
    static void RunPainters();
    static void MarkDrawn();
};

}  // namespace Engine

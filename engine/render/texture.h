#pragma once
// A picture held on the CPU as RGBA bytes (rows bottom first, like the screen) and uploaded to the GPU when first
// drawn and again after Apply(). Procedural sprites (circles, rounded boxes, gradients) are drawn into one.
#include <cstdint>
#include <vector>

#include <glm/ext/vector_int4.hpp>
#include <glm/vec4.hpp>

namespace Engine {

class Texture2D {
public:
    /// A transparent picture of `width` x `height` pixels (each at least 1).
    Texture2D(int width, int height);
    ~Texture2D();
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    /// Stable id, unique in the run.
    uint64_t Id() const { return _id; }
    int width() const { return _width; }
    int height() const { return _height; }
    /// RGBA bytes, 4 per pixel, row y = 0 at the bottom.
    std::vector<uint8_t>& pixels() { return _pixels; }
    const std::vector<uint8_t>& pixels() const { return _pixels; }
    /// Sets one pixel (x, y from the bottom left; outside is ignored) from RGBA 0..1.
    void SetPixel(int x, int y, const glm::vec4& rgba);
    /// Marks the pixels changed so that the GPU copy is replaced before the next draw.
    void Apply() { ++_version; }
    /// Marks only the rectangle x, y (from the bottom left), w x h changed: when nothing else changed since the GPU
    /// copy was made, only that rectangle is sent again (a video frame in a large atlas).
    void ApplyRect(int x, int y, int w, int h);
    uint32_t version() const { return _version; }
    /// The pixels changed since the GPU copy of `version`: the whole picture, or a rectangle (x, y, w, h) when only
    /// one rectangle changed since exactly that version.
    glm::ivec4 ChangedSince(uint32_t version) const;
    /// Smooth (bilinear) sampling when true, nearest pixels when false.
    bool smooth = true;

private:
    uint64_t _id;
    int _width, _height;
    std::vector<uint8_t> _pixels;
    uint32_t _version = 1;
    // While the latest changes were all rectangles: their union since version _rectBase, reached at _rectVersion.
    uint32_t _rectBase = 0, _rectVersion = 0;
    glm::ivec4 _rect{0};
};

/// Ids of textures destroyed since the last call (the GPU side frees them).
void TakeReleasedTextureIds(std::vector<uint64_t>& out);

}  // namespace Engine

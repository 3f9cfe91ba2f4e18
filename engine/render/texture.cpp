/*
 * Holds pixels on the CPU and uses version numbers to tell the GPU side what to send again.
 * Writers change bytes first and then call Apply or ApplyRect, because SetPixel alone does not
 * raise the version. Destroyed textures leave their ids in a shared list, which
 * TakeReleasedTextureIds hands over and empties.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
uint64_t g_nextTextureId = 1;
std::vector<uint64_t>& Released() {
    static auto* ids = new std::vector<uint64_t>();  // never freed: static meshes may die after it at exit
    return *ids;
}
}  // namespace

Texture2D::Texture2D(int width, int height)
    : _id(g_nextTextureId++),
      _width(std::max(1, width)),
      _height(std::max(1, height)),
      _pixels(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4, 0) {}

Texture2D::~Texture2D() { Released().push_back(_id); }

void Texture2D::SetPixel(int x, int y, const glm::vec4& rgba) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4;
    for (int c = 0; c < 4; ++c)
        _pixels[i + static_cast<size_t>(c)] = static_cast<uint8_t>(std::lround(std::clamp(rgba[c], 0.0f, 1.0f) * 255));
}

void Texture2D::ApplyRect(int x, int y, int w, int h) {
    const int x0 = std::clamp(x, 0, _width), y0 = std::clamp(y, 0, _height);
    const int x1 = std::clamp(x + w, 0, _width), y1 = std::clamp(y + h, 0, _height);
    // At version 5 a first rectangle sets the base to 5 and the version to 6; a second widens the
    // union and gives 7. An Apply() then makes 8, so the next rectangle starts a new union from 8.
    if (_rectVersion == _version) {  // the changes since _rectBase were rectangles: widen their union
        const int ux0 = std::min(x0, _rect.x), uy0 = std::min(y0, _rect.y);
        const int ux1 = std::max(x1, _rect.x + _rect.z), uy1 = std::max(y1, _rect.y + _rect.w);
        _rect = {ux0, uy0, ux1 - ux0, uy1 - uy0};
    } else {
        _rectBase = _version;
        _rect = {x0, y0, x1 - x0, y1 - y0};
    }
    _rectVersion = ++_version;
}

glm::ivec4 Texture2D::ChangedSince(uint32_t version) const {
    // A copy older than the base may lack changes outside the union, so it gets the whole picture.
    if (_rectVersion == _version && version >= _rectBase && version < _version) return _rect;
    return {0, 0, _width, _height};
}

void TakeReleasedTextureIds(std::vector<uint64_t>& out) {
    out.insert(out.end(), Released().begin(), Released().end());
    Released().clear();
}

}  // namespace Engine

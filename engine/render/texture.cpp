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

void TakeReleasedTextureIds(std::vector<uint64_t>& out) {
    out.insert(out.end(), Released().begin(), Released().end());
    Released().clear();
}

}  // namespace Engine

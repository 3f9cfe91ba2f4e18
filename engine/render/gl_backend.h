#pragma once
// Internal to engine/render: the OpenGL 3.3 core / OpenGL ES 3.0 backend (engine/render/gl_api.h). It needs a current
// context; Graphics::AttachGpu creates it for the window.
#include "engine/render/gl_api.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/render_world.h"

namespace Engine {

class Mesh;
class Texture2D;

class GlBackend final : public RenderBackend {
public:
    /// Builds the shaders and buffers; nullptr with `error` set when that fails.
    static std::unique_ptr<GlBackend> Create(bool gles, std::string& error);
    ~GlBackend() override;

    void BeginFrame(int width, int height) override;
    void DrawCamera(const Camera& camera, const DrawList& list, bool clearColor) override;
    void ClearOnly(const glm::vec4& color) override;
    void DrawOverlay(int width, int height) override;
    bool BeginOffscreen(int width, int height) override;
    void EndOffscreen(std::vector<uint8_t>& rgba) override;

private:
    GlBackend() = default;
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ebo = 0;
        GLsizei indexCount = 0;   // three a triangle
        GLsizei vertexCount = 0;  // distinct vertices
        uint32_t version = 0;
    };
    struct GpuTexture {
        GLuint texture = 0;
        uint32_t version = 0;
    };
    struct TextTexture {
        GLuint texture = 0;
        int width = 0, height = 0;
        long lastUsed = 0;
    };
    struct DynVertex {
        float x, y, z, u, v, r, g, b, a;
    };

    bool Build(bool gles, std::string& error);
    GpuMesh& Upload(const Mesh& mesh);
    GLuint TextureFor(const Texture2D& texture);
    const TextTexture* TextFor(const std::string& text, int pixelSize);
    void FreeReleased();
    void DrawDynamic(GLenum mode, GLuint texture);

    // A camera's drawing, in DrawCamera's order. Each pass binds its own program and vertex arrays and sets all the
    // fixed-function state it draws with (PassState, engine/render/gl_backend.cpp), whatever the pass before it left;
    // it returns with the opaque state applied and no vertex array bound. A pass with nothing to draw changes nothing.
    /// Clears the camera's target: colour too when `clearColor`, depth always.
    void ClearTarget(const Camera& camera, bool clearColor);
    /// Uploads every instance of the list into one buffer, each batch's at its offset, and sorts the drawable batches
    /// into the passes' lists (see-through ones farthest first).
    void PrepareBatches(const DrawList& list);
    /// Sets the lit program's uniforms shared by every batch of the camera: its view-projection and the lighting.
    void SetCameraUniforms(const DrawList& list);
    /// The opaque batches without a silhouette, depth tested and written.
    void DrawOpaquePass(const DrawList& list);
    /// The silhouette batches: in their flat colour where the scenery already drawn hides them, then as themselves.
    void DrawSilhouettePass(const DrawList& list);
    /// The trails' ribbons, blended, both sides, tested against the depth but not writing it.
    void DrawRibbonPass(const DrawList& list);
    /// The see-through batches, blended over what is behind them, only the nearest one at each pixel.
    void DrawSeeThroughPass(const DrawList& list);
    /// One instanced draw of batch `index` (its silhouette mesh when `silhouetteMesh` and it has one) with the lit
    /// program bound; counts it in the frame's statistics.
    void DrawBatchInstances(const DrawList& list, size_t index, bool silhouetteMesh = false);

    GLuint _lit = 0, _flat = 0;
    GLint _uViewProjection = -1, _uLightDirection = -1, _uAmbient = -1, _uDiffuse = -1, _uLit = -1, _uSilhouette = -1;
    GLint _uMatrix = -1, _uTexture = -1, _uUseTexture = -1;
    GLuint _instanceVbo = 0;
    size_t _instanceCapacity = 0;
    GLuint _dynVao = 0, _dynVbo = 0;
    size_t _dynCapacity = 0;
    GLuint _fbo = 0, _fboColor = 0, _fboDepth = 0;
    int _fboWidth = 0, _fboHeight = 0;
    bool _offscreen = false;
    long _frame = 0;
    std::unordered_map<uint64_t, GpuMesh> _meshes;
    std::unordered_map<uint64_t, GpuTexture> _textures;
    std::unordered_map<std::string, TextTexture> _texts;
    std::string _textKey;
    std::vector<InstanceData> _instances;
    std::vector<DynVertex> _dyn;
    std::vector<uint64_t> _released;
    std::vector<size_t> _opaque;       // opaque batches, in list order
    std::vector<size_t> _silhouettes;  // opaque batches that also show where the scenery hides them
    std::vector<size_t> _seeThrough;   // transparent batches, back to front
    std::vector<size_t> _offsets;
};

}  // namespace Engine

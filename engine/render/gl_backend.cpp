/*
 * Turns draw lists and overlay commands into OpenGL calls, keeping GPU copies of meshes, textures
 * and rendered texts between frames. BeginFrame comes first: it frees what was released, sets the
 * viewport and zeroes the statistics that the draws then add to. For each camera, DrawCamera
 * uploads the instances once, sorts the batches into index lists and runs its passes over them,
 * and DrawOverlay then puts the 2D commands on top. An offscreen picture is bracketed by
 * BeginOffscreen, called before BeginFrame because that reads the offscreen flag, and
 * EndOffscreen. A current GL context is needed throughout, including in the destructor.
 */
#include "engine/render/gl_backend.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/font_cache.h"
#include "engine/render/mesh.h"
#include "engine/render/overlay.h"
#include "engine/render/screen.h"
#include "engine/render/shader_sources.h"
#include "engine/render/texture.h"

namespace Engine {

namespace {

// Compiles one stage from two strings that GL joins in order, the preamble for the chosen GL
// flavour and then the body. On failure the shader is deleted, the driver's log goes into `error`
// and 0 comes back; on success the caller owns the shader.
GLuint CompileStage(GLenum stage, bool gles, const char* body, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    const char* parts[2] = {Shaders::ShaderPreamble(gles), body};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = Str(stage == GL_VERTEX_SHADER ? "vertex" : "fragment", " shader: ", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Builds a program from both stages, or returns 0 with `error` filled and nothing left allocated.
// The caller owns the program.
GLuint LinkProgram(bool gles, const char* vertex, const char* fragment, std::string& error) {
    const GLuint vs = CompileStage(GL_VERTEX_SHADER, gles, vertex, error);
    if (!vs) return 0;
    const GLuint fs = CompileStage(GL_FRAGMENT_SHADER, gles, fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // A shader deleted while attached is only marked and goes away with the program, so this is
    // right whether or not the link succeeded.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        error = Str("shader link: ", log);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// With a buffer bound, GL reads the pointer argument of an attribute as a byte offset into that
// buffer.
void* Offset(size_t bytes) { return reinterpret_cast<void*>(bytes); }

/// Uploads `bytes` into `buffer`, growing it by half again when it is too small and orphaning it otherwise.
void Stream(GLuint buffer, const void* data, size_t bytes, size_t& capacity) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // The capacity never shrinks. Starting from 0, 1000 bytes reserve 1500; a later 1200 fits and
    // keeps 1500, while 1600 raises it to 2400.
    if (bytes > capacity) capacity = bytes + bytes / 2;
    // Respecifying the storage with no data gives the buffer fresh memory, so draws still queued
    // keep the old contents and the upload needn't wait for them.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

/// The fixed-function state a pass of a camera draws with; the defaults are the opaque pass's. Every pass tests depth
/// and keeps the frame's scissor; a pass that needs more (a stencil test) turns it on and off itself.
struct PassState {
    GLenum depthFunc = GL_LESS;
    bool depthWrite = true;
    bool colorWrite = true;
    bool cullBackFaces = true;
    bool blend = false;  // source alpha over what is there
};

// Also the state that the blending passes put back when they end, so whatever follows finds depth
// and colour writes on and blending off.
constexpr PassState kOpaqueState{};

/// Sets all of `state`, whatever was set before.
void ApplyPassState(const PassState& state) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(state.depthFunc);
    glDepthMask(state.depthWrite ? GL_TRUE : GL_FALSE);
    const GLboolean color = state.colorWrite ? GL_TRUE : GL_FALSE;
    glColorMask(color, color, color, color);
    if (state.cullBackFaces) {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // The camera's view matrix mirrors (see Camera::worldToCameraMatrix): outward faces wind clockwise on screen.
        glFrontFace(GL_CW);
    } else {
        glDisable(GL_CULL_FACE);
    }
    if (state.blend) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
}

}  // namespace

// When Build fails, the half-built backend is destroyed on return and its destructor releases what
// had been made so far.
std::unique_ptr<GlBackend> GlBackend::Create(bool gles, std::string& error) {
    std::unique_ptr<GlBackend> backend(new GlBackend());
    if (!backend->Build(gles, error)) return nullptr;
    return backend;
}

bool GlBackend::Build(bool gles, std::string& error) {
    _lit = LinkProgram(gles, Shaders::kLitVertex, Shaders::kLitFragment, error);
    if (!_lit) return false;
    _flat = LinkProgram(gles, Shaders::kFlatVertex, Shaders::kFlatFragment, error);
    if (!_flat) return false;
    // Locations are fixed once a program is linked, so they are looked up once here rather than on
    // every draw.
    _uViewProjection = glGetUniformLocation(_lit, "uViewProjection");
    _uLightDirection = glGetUniformLocation(_lit, "uLightDirection");
    _uAmbient = glGetUniformLocation(_lit, "uAmbient");
    _uDiffuse = glGetUniformLocation(_lit, "uDiffuse");
    _uLit = glGetUniformLocation(_lit, "uLit");
    _uSilhouette = glGetUniformLocation(_lit, "uSilhouette");
    _uMatrix = glGetUniformLocation(_flat, "uMatrix");
    _uTexture = glGetUniformLocation(_flat, "uTexture");
    _uUseTexture = glGetUniformLocation(_flat, "uUseTexture");

    glGenBuffers(1, &_instanceVbo);
    glGenVertexArrays(1, &_dynVao);
    glGenBuffers(1, &_dynVbo);
    // The vertex array remembers the buffer's name and this layout. Stream only replaces the
    // storage behind that name, so the attributes never have to be set again.
    glBindVertexArray(_dynVao);
    glBindBuffer(GL_ARRAY_BUFFER, _dynVbo);
    const GLsizei stride = sizeof(DynVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(DynVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(DynVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(DynVertex, r)));
    glBindVertexArray(0);
    // GL keeps an error until it is read, so this single check covers all the calls above.
    const GLenum status = glGetError();
    if (status != GL_NO_ERROR) {
        error = Str("OpenGL error ", status, " while creating the renderer's buffers");
        return false;
    }
    return true;
}

// Every delete below is a GL call, so the backend has to go before its context does.
GlBackend::~GlBackend() {
    for (auto& [id, m] : _meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
    }
    for (auto& [id, t] : _textures) glDeleteTextures(1, &t.texture);
    for (auto& [key, t] : _texts) glDeleteTextures(1, &t.texture);
    if (_fbo) glDeleteFramebuffers(1, &_fbo);
    if (_fboColor) glDeleteRenderbuffers(1, &_fboColor);
    if (_fboDepth) glDeleteRenderbuffers(1, &_fboDepth);
    glDeleteBuffers(1, &_instanceVbo);
    glDeleteBuffers(1, &_dynVbo);
    glDeleteVertexArrays(1, &_dynVao);
    glDeleteProgram(_lit);
    glDeleteProgram(_flat);
}

// Drops the GPU copies of meshes and textures whose ids were reported as released since the last
// call. An id that was never uploaded has no entry and is skipped. The one scratch list serves
// both kinds, so it is emptied in between: a mesh id must not be looked up among the textures.
void GlBackend::FreeReleased() {
    _released.clear();
    TakeReleasedMeshIds(_released);
    for (uint64_t id : _released)
        if (auto it = _meshes.find(id); it != _meshes.end()) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ebo);
            _meshes.erase(it);
        }
    _released.clear();
    TakeReleasedTextureIds(_released);
    for (uint64_t id : _released)
        if (auto it = _textures.find(id); it != _textures.end()) {
            glDeleteTextures(1, &it->second.texture);
            _textures.erase(it);
        }
}

void GlBackend::BeginFrame(int width, int height) {
    ++_frame;
    FreeReleased();
    // On the window the picture may stand inside a larger drawable (a pillarboxed fullscreen): the bars are cleared
    // black and drawing is held to the picture. Offscreen the target is the picture.
    const int x = _offscreen ? 0 : Screen::originX(), y = _offscreen ? 0 : Screen::originY();
    if (x > 0 || y > 0) {
        // A scissor left on by the previous frame would keep this clear from reaching the bars.
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // The viewport doesn't limit glClear, the scissor does: without it the first camera's
        // clear would paint its background over the bars. With x = 420 and a width of 1080, only
        // pixel columns 420 to 1499 can change.
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, y, width, height);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    glViewport(x, y, width, height);
    auto& stats = RenderWorld::Get().stats;
    stats.drawCalls = 0;
    stats.overlayDrawCalls = 0;
    stats.triangles = 0;
    stats.vertices = 0;
}

void GlBackend::ClearOnly(const glm::vec4& color) {
    // The depth mask also applies to clears; with it off the old depth would stay.
    glDepthMask(GL_TRUE);
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Returns the GPU copy of `mesh`, sending its data only when the mesh is new here or its version
// differs from the one last uploaded. The lookup creates an empty entry for an unknown id, which
// is why a zero `vao` means that nothing has been made yet. An upload leaves the mesh's own vertex
// buffer bound.
GlBackend::GpuMesh& GlBackend::Upload(const Mesh& mesh) {
    GpuMesh& gpu = _meshes[mesh.Id()];
    if (gpu.vao && gpu.version == mesh.version()) return gpu;
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ebo);
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);  // held by the vertex array
        const GLsizei stride = sizeof(Vertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        // Colours are stored as bytes and normalised, so 255 reaches the shader as 1.0.
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, Offset(offsetof(Vertex, color)));
        // Locations 3 to 6 take the four columns of the model matrix and 7 the colour. The divisor
        // of 1 advances them once per instance instead of once per vertex; their pointers are set
        // at each draw, since the offset differs by batch.
        for (GLuint loc = 3; loc <= 7; ++loc) {
            glEnableVertexAttribArray(loc);
            glVertexAttribDivisor(loc, 1);
        }
    }
    // The index buffer binding belongs to the vertex array, so this one must be bound before the
    // index upload below, or the data would go into another mesh's buffer.
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.sharedVertices().size() * sizeof(Vertex)),
                 mesh.sharedVertices().data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(uint32_t)),
                 mesh.indices().data(), GL_STATIC_DRAW);
    gpu.indexCount = static_cast<GLsizei>(mesh.indices().size());
    gpu.vertexCount = static_cast<GLsizei>(mesh.sharedVertices().size());
    gpu.version = mesh.version();
    return gpu;
}

void GlBackend::DrawCamera(const Camera& camera, const DrawList& list, bool clearColor) {
    // The silhouettes test against the opaque scenery's depth; the ribbons and the see-through surfaces blend over
    // everything solid, the see-through ones last so that a pane shows the trails behind it.
    ClearTarget(camera, clearColor);
    // Fills the offsets and the three index lists that every mesh pass below reads.
    PrepareBatches(list);
    SetCameraUniforms(list);
    DrawOpaquePass(list);
    DrawSilhouettePass(list);
    DrawRibbonPass(list);
    DrawSeeThroughPass(list);
}

void GlBackend::ClearTarget(const Camera& camera, bool clearColor) {
    ApplyPassState(kOpaqueState);  // a clear writes only what the masks let through
    if (clearColor) {
        const glm::vec4 c = camera.backgroundColor;
        glClearColor(c.r, c.g, c.b, c.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        // A later camera keeps the colours already drawn but starts with empty depth, so nothing
        // from an earlier camera can hide its surfaces.
        glClear(GL_DEPTH_BUFFER_BIT);
    }
}

// Lays the instances of all batches end to end and notes where each batch starts, counted in
// instances: batches of 3, 0 and 2 get offsets 0, 3 and 3. Each batch with instances and a mesh
// then goes into exactly one of the three lists, as an index into the draw list. The indices hold
// only as long as the batches keep their order.
void GlBackend::PrepareBatches(const DrawList& list) {
    // One upload of every instance of the camera, then one draw per batch at its offset.
    const auto& batches = list.batches();
    _instances.clear();
    _offsets.assign(batches.size(), 0);
    for (size_t i = 0; i < batches.size(); ++i) {
        _offsets[i] = _instances.size();
        _instances.insert(_instances.end(), batches[i].instances.begin(), batches[i].instances.end());
    }
    Stream(_instanceVbo, _instances.data(), _instances.size() * sizeof(InstanceData), _instanceCapacity);

    _opaque.clear();
    _silhouettes.clear();
    _seeThrough.clear();
    for (size_t i = 0; i < batches.size(); ++i)
        if (!batches[i].instances.empty() && batches[i].mesh) {
            if (batches[i].transparent)
                _seeThrough.push_back(i);
            else if (batches[i].silhouette)
                _silhouettes.push_back(i);
            else
                _opaque.push_back(i);
        }
    // Farthest first; batches at equal depth keep their list order (a sort on the index as well: a stable sort would
    // ask the heap for its buffer every frame).
    std::sort(_seeThrough.begin(), _seeThrough.end(), [&](size_t a, size_t b) {
        // DrawList::Finish has sorted the depths in descending order, so the first is the batch's
        // farthest instance. A batch with depths 30 and 5 is therefore drawn before one with 20.
        const float da = batches[a].depths.front(), db = batches[b].depths.front();
        return da > db || (da == db && a < b);
    });
}

void GlBackend::SetCameraUniforms(const DrawList& list) {
    // Uniforms belong to the program in use and stay with it, so these values outlast the ribbon
    // pass's switch to the flat program.
    glUseProgram(_lit);
    glUniformMatrix4fv(_uViewProjection, 1, GL_FALSE, glm::value_ptr(list.view().viewProjection));
    const Lighting& light = Graphics::lighting();
    // Normalising a zero vector would give NaN and spoil the lighting, so a zero direction falls
    // back to +z.
    const glm::vec3 dir = glm::length(light.direction) > 0 ? glm::normalize(light.direction) : glm::vec3(0, 0, 1);
    glUniform3f(_uLightDirection, dir.x, dir.y, dir.z);
    glUniform1f(_uAmbient, light.ambient);
    glUniform1f(_uDiffuse, light.diffuse);
}

// Draws one batch with the instanced call, under whatever pass state and silhouette uniform the
// caller has set. The lit program must be in use and PrepareBatches must have run for this same
// list.
void GlBackend::DrawBatchInstances(const DrawList& list, size_t index, bool silhouetteMesh) {
    const DrawBatch& batch = list.batches()[index];
    GpuMesh& gpu = Upload(silhouetteMesh && batch.silhouetteMesh ? *batch.silhouetteMesh : *batch.mesh);
    glBindVertexArray(gpu.vao);
    // An attribute pointer captures the buffer bound at the time it is set, and Upload may have
    // left the mesh's vertices bound, so this has to come after it.
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    // The start of the batch goes into the pointers, because the draw call takes no first
    // instance. An instance is 80 bytes, a 64-byte matrix and a 16-byte colour: offset 3 gives
    // base 240, the columns at 240, 256, 272 and 288, and the colour at 304.
    const size_t base = _offsets[index] * sizeof(InstanceData);
    const GLsizei stride = sizeof(InstanceData);
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + column * sizeof(glm::vec4)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(InstanceData, color)));
    glUniform1f(_uLit, batch.lit ? 1.0f : 0.0f);
    const auto count = static_cast<GLsizei>(batch.instances.size());
    glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr, count);
    auto& stats = RenderWorld::Get().stats;
    stats.drawCalls++;
    // Counts what is submitted, so a batch drawn twice in a pass counts twice. 36 indices with 10
    // instances add 120 triangles.
    stats.triangles += static_cast<int64_t>(gpu.indexCount / 3) * count;
    stats.vertices += gpu.vertexCount * count;
}

void GlBackend::DrawOpaquePass(const DrawList& list) {
    if (_opaque.empty()) return;
    ApplyPassState(kOpaqueState);
    glUseProgram(_lit);
    glUniform1f(_uSilhouette, 0);
    for (size_t i : _opaque) DrawBatchInstances(list, i);
    glBindVertexArray(0);
}

void GlBackend::DrawSilhouettePass(const DrawList& list) {
    if (_silhouettes.empty()) return;
    glUseProgram(_lit);
    // Where the scenery already drawn hides a batch (a unit behind a building): the batch in its flat colour, the
    // depth test inverted, nothing written.
    ApplyPassState({.depthFunc = GL_GREATER, .depthWrite = false, .blend = true});
    glUniform1f(_uSilhouette, 1);
    // All silhouettes are drawn before any of these batches writes its depth. Otherwise a unit
    // standing behind another unit, not just one behind scenery, would show its silhouette too.
    for (size_t i : _silhouettes) DrawBatchInstances(list, i, true);
    // Then the batches themselves, as opaque ones.
    ApplyPassState(kOpaqueState);
    glUniform1f(_uSilhouette, 0);
    for (size_t i : _silhouettes) DrawBatchInstances(list, i);
    glBindVertexArray(0);
}

void GlBackend::DrawRibbonPass(const DrawList& list) {
    if (list.ribbons().empty()) return;
    // Depth is still tested, so solid surfaces hide the ribbons, but not written, so ribbons that
    // cross don't cut each other off. Culling is off because either side of a strip may face the
    // camera.
    ApplyPassState({.depthWrite = false, .cullBackFaces = false, .blend = true});
    _dyn.clear();
    for (const ColorVertex& v : list.ribbons())
        _dyn.push_back({v.position.x, v.position.y, v.position.z, 0, 0, v.color.r, v.color.g, v.color.b, v.color.a});
    glUseProgram(_flat);
    // Ribbon vertices are already in world space, so the view-projection matrix is all they need.
    glUniformMatrix4fv(_uMatrix, 1, GL_FALSE, glm::value_ptr(list.view().viewProjection));
    DrawDynamic(GL_TRIANGLES, 0);
    ApplyPassState(kOpaqueState);
    glBindVertexArray(0);
}

void GlBackend::DrawSeeThroughPass(const DrawList& list) {
    if (_seeThrough.empty()) return;
    // Stacked see-through buildings should read as one pane, not a pale block: their depth goes in first, colour
    // masked, and the blend then passes only where a fragment is the nearest one.
    glUseProgram(_lit);
    glUniform1f(_uSilhouette, 0);
    // Keeps the default depth test and depth write, so after this draw each pixel holds the depth
    // of its nearest pane.
    ApplyPassState({.colorWrite = false});
    for (size_t i : _seeThrough) DrawBatchInstances(list, i);
    // The second draw repeats the same geometry, so the nearest fragment meets its own stored
    // depth: GL_LESS would reject it. With panes at depths 10 and 20, the first draw leaves 10 and
    // only that pane blends.
    ApplyPassState({.depthFunc = GL_LEQUAL, .depthWrite = false, .blend = true});
    for (size_t i : _seeThrough) DrawBatchInstances(list, i);
    ApplyPassState(kOpaqueState);
    glBindVertexArray(0);
}

// Draws the vertices gathered in `_dyn` and empties it, so the next group starts clean. The caller
// must have the flat program in use with its matrix set. Texture 0 means plain vertex colour, and
// an empty `_dyn` draws nothing.
void GlBackend::DrawDynamic(GLenum mode, GLuint texture) {
    if (_dyn.empty()) return;
    glBindVertexArray(_dynVao);
    Stream(_dynVbo, _dyn.data(), _dyn.size() * sizeof(DynVertex), _dynCapacity);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glUniform1i(_uTexture, 0);
    glUniform1f(_uUseTexture, texture ? 1.0f : 0.0f);
    glDrawArrays(mode, 0, static_cast<GLsizei>(_dyn.size()));
    RenderWorld::Get().stats.drawCalls++;
    RenderWorld::Get().stats.overlayDrawCalls++;
    _dyn.clear();
}

// Returns the GL texture for `texture`, bringing it up to date first: nothing is sent when the
// versions match, only the changed rectangle when it is smaller than the picture, and otherwise
// all the pixels.
GLuint GlBackend::TextureFor(const Texture2D& texture) {
    GpuTexture& gpu = _textures[texture.Id()];
    if (gpu.texture && gpu.version == texture.version()) return gpu.texture;
    if (gpu.texture) {
        const glm::ivec4 changed = texture.ChangedSince(gpu.version);
        if (changed.z < texture.width() || changed.w < texture.height()) {
            // Only a rectangle changed (a video frame): send just its rows.
            glBindTexture(GL_TEXTURE_2D, gpu.texture);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            // The source rows are as long as the whole picture, not the rectangle, so GL must be
            // told how far apart they start.
            glPixelStorei(GL_UNPACK_ROW_LENGTH, texture.width());
            // Byte position of the rectangle's first pixel at 4 bytes each: in a picture 640 wide,
            // x = 16 and y = 2 give (2 * 640 + 16) * 4 = 5184.
            const size_t first = (static_cast<size_t>(changed.y) * static_cast<size_t>(texture.width()) +
                                  static_cast<size_t>(changed.x)) *
                                 4;
            if (changed.z > 0 && changed.w > 0)
                glTexSubImage2D(GL_TEXTURE_2D, 0, changed.x, changed.y, changed.z, changed.w, GL_RGBA, GL_UNSIGNED_BYTE,
                                texture.pixels().data() + first);
            // Unpack settings are context-wide, so a row length left here would garble later
            // uploads of other widths.
            glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
            gpu.version = texture.version();
            return gpu.texture;
        }
    }
    if (!gpu.texture) glGenTextures(1, &gpu.texture);
    glBindTexture(GL_TEXTURE_2D, gpu.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.pixels().data());
    const GLint filter = texture.smooth ? GL_LINEAR : GL_NEAREST;
    // GL's default minification filter expects mipmaps, and with none uploaded the texture would
    // count as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gpu.version = texture.version();
    return gpu.texture;
}

// Returns the texture of a text at a pixel size, rendering it on first use, and marks it as used
// this frame so that the sweep in DrawOverlay spares it. A null means that the font or the
// rendering failed; nothing is stored then, so the next request tries again.
const GlBackend::TextTexture* GlBackend::TextFor(const std::string& text, int pixelSize) {
    _textKey.clear();
    _textKey.append(std::to_string(pixelSize));
    // The separator keeps size and text apart: without it, size 12 with text "3" and size 123 with
    // no text would share the key "123".
    _textKey.push_back('\x1f');
    _textKey.append(text);
    if (auto it = _texts.find(_textKey); it != _texts.end()) {
        it->second.lastUsed = _frame;
        return &it->second;
    }
    TTF_Font* font = FontCache::Get(pixelSize);
    if (!font) return nullptr;
    // Rendered in white and keyed without a colour: the command's colour travels with the
    // vertices, so one texture serves the text in every colour.
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return nullptr;
    TextTexture entry;
    entry.width = rgba->w;
    entry.height = rgba->h;
    entry.lastUsed = _frame;
    glGenTextures(1, &entry.texture);
    glBindTexture(GL_TEXTURE_2D, entry.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A surface's rows may be padded beyond its width; the pitch is in bytes and GL wants pixels,
    // 4 bytes each.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    SDL_FreeSurface(rgba);
    return &_texts.emplace(_textKey, entry).first->second;
}

// Draws the overlay commands in order over the finished picture, in pixels with the origin at the
// bottom left. Neighbouring commands with the same texture are gathered into one draw.
void GlBackend::DrawOverlay(int width, int height) {
    Overlay::RunPainters();
    const auto& commands = Overlay::Commands();
    const size_t count = Overlay::CommandCount();
    if (count > 0) {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(_flat);
        const glm::mat4 ortho = glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height));
        glUniformMatrix4fv(_uMatrix, 1, GL_FALSE, glm::value_ptr(ortho));
        // The texture of the vertices waiting in `_dyn`. They are drawn before it changes, so
        // textures A, A, B, A make three draws; merging the last A with the first two would put it
        // beneath B.
        GLuint current = 0;
        _dyn.clear();
        auto quad = [&](const std::array<glm::vec2, 4>& p, const glm::vec4& uv, bool flipV, const glm::vec4& c) {
            // Corners run bottom left, bottom right, top right, top left, and `uv` holds the left,
            // bottom, right and top coordinates. Flipping swaps bottom and top, so a text's bottom
            // corners read v = 1, its last row.
            const float v0 = flipV ? uv.w : uv.y, v1 = flipV ? uv.y : uv.w;
            const DynVertex bl{p[0].x, p[0].y, 0, uv.x, v0, c.r, c.g, c.b, c.a};
            const DynVertex br{p[1].x, p[1].y, 0, uv.z, v0, c.r, c.g, c.b, c.a};
            const DynVertex tr{p[2].x, p[2].y, 0, uv.z, v1, c.r, c.g, c.b, c.a};
            const DynVertex tl{p[3].x, p[3].y, 0, uv.x, v1, c.r, c.g, c.b, c.a};
            _dyn.insert(_dyn.end(), {bl, br, tr, bl, tr, tl});
        };
        for (size_t i = 0; i < count; ++i) {
            const OverlayCommand& c = commands[i];
            GLuint texture = 0;
            std::array<glm::vec2, 4> corners = c.corners;
            bool flip = false;
            if (c.kind == OverlayCommand::Kind::Triangles) {
                if (c.triangles.empty()) continue;
                texture = c.texture ? TextureFor(*c.texture) : 0;
                if (texture != current && !_dyn.empty()) DrawDynamic(GL_TRIANGLES, current);
                current = texture;
                for (const OverlayVertex& v : c.triangles)
                    _dyn.push_back(
                        {v.position.x, v.position.y, 0, v.uv.x, v.uv.y, v.color.r, v.color.g, v.color.b, v.color.a});
                continue;
            }
            if (c.kind == OverlayCommand::Kind::Text) {
                // Rounding to whole pixels lets nearby sizes share a texture, 23.6 and 24 for
                // instance, and the range is the one FontCache::Get clamps to.
                const TextTexture* t = TextFor(c.text, std::clamp(static_cast<int>(std::lround(c.pixelSize)), 4, 512));
                if (!t) continue;
                texture = t->texture;
                const float w = static_cast<float>(t->width), h = static_cast<float>(t->height);
                const int anchor = static_cast<int>(c.anchor);
                const int column = anchor % 3, row = anchor / 3;  // the anchors run left to right, bottom to top
                // Moves the text so that its anchor lands on the given point. Anchor 5 is column
                // 2, row 1: a text of 100 x 20 anchored at (300, 200) starts at (200, 190).
                const glm::vec2 origin =
                    c.corners[0] - glm::vec2(w * 0.5f * static_cast<float>(column), h * 0.5f * static_cast<float>(row));
                corners = {origin, origin + glm::vec2(w, 0), origin + glm::vec2(w, h), origin + glm::vec2(0, h)};
                flip = true;  // the font's rows come top first
            } else if (c.texture) {
                texture = TextureFor(*c.texture);
            }
            if (texture != current && !_dyn.empty()) DrawDynamic(GL_TRIANGLES, current);
            current = texture;
            quad(corners, c.kind == OverlayCommand::Kind::Text ? glm::vec4(0, 0, 1, 1) : c.uvRect, flip, c.color);
        }
        // The loop draws only when the texture changes, so the last group is still waiting here.
        DrawDynamic(GL_TRIANGLES, current);
        glDisable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
        glBindVertexArray(0);
    }
    Overlay::MarkDrawn();
    // Forget texts not drawn for a while (a countdown makes a new one every second).
    if (_frame % 60 == 0)
        for (auto it = _texts.begin(); it != _texts.end();) {
            // The sweep runs every 60 frames, so a text lingers a little past the limit: one last
            // used in frame 100 survives the sweep at 180 and goes at 240.
            if (it->second.lastUsed < _frame - 120) {
                glDeleteTextures(1, &it->second.texture);
                it = _texts.erase(it);
            } else {
                ++it;
            }
        }
}

// Directs drawing into an offscreen target, remade only when the size changes. On failure the
// window is bound again, the offscreen flag is left as it was and false is returned.
bool GlBackend::BeginOffscreen(int width, int height) {
    if (!_fbo || width != _fboWidth || height != _fboHeight) {
        if (!_fbo) {
            glGenFramebuffers(1, &_fbo);
            glGenRenderbuffers(1, &_fboColor);
            glGenRenderbuffers(1, &_fboDepth);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, _fboColor);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, _fboDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _fboColor);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _fboDepth);
        _fboWidth = width;
        _fboHeight = height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        Log::Error(Str("Screenshot: the offscreen target of ", width, " x ", height, " pixels could not be made"));
        return false;
    }
    _offscreen = true;
    return true;
}

// Reads the offscreen picture into `rgba`, 4 bytes per pixel, and returns drawing to the window.
// The target from BeginOffscreen must still be bound, since the read takes whichever framebuffer
// is current.
void GlBackend::EndOffscreen(std::vector<uint8_t>& rgba) {
    const size_t row = static_cast<size_t>(_fboWidth) * 4;
    rgba.resize(row * static_cast<size_t>(_fboHeight));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _fboWidth, _fboHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // OpenGL reads bottom row first; pictures are stored top row first.
    std::vector<uint8_t> swap(row);
    // Swaps rows from the outside in and stops at the middle: with 5 rows, 0 trades with 4 and 1
    // with 3, and row 2 stays put.
    for (int y = 0; y < _fboHeight / 2; ++y) {
        uint8_t* a = rgba.data() + static_cast<size_t>(y) * row;
        uint8_t* b = rgba.data() + static_cast<size_t>(_fboHeight - 1 - y) * row;
        std::copy(a, a + row, swap.data());
        std::copy(b, b + row, a);
        std::copy(swap.data(), swap.data() + row, b);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    _offscreen = false;
}

}  // namespace Engine

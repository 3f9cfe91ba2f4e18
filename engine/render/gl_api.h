#pragma once
// The OpenGL entry points: through libepoxy on the desktop; in the browser the OpenGL ES 3.0 functions of WebGL 2,
// which Emscripten declares in its GLES3 headers.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace Engine {

/// The current context's OpenGL version as major * 10 + minor (33 for 3.3).
inline int GlContextVersion() {
#ifdef __EMSCRIPTEN__
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    return major * 10 + minor;
#else
    return epoxy_gl_version();
#endif
}

}  // namespace Engine

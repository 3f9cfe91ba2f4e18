# The browser build (Emscripten, through scripts/web.sh): the libraries come from the dependency cache that
# scripts/web.sh fills (CROWD_WEB_DEPS), under the names the desktop build's find_package and pkg-config give them.
# What does not exist in the browser (libepoxy, librsvg, libav, cpp-httplib, X11, the test and benchmark libraries)
# is left out; the sources that use it are replaced by the files of the layer's web/ folder (crowd_web_sources).
set(CROWD_WEB_DEPS "" CACHE PATH "The browser build's dependency cache (scripts/web.sh builds it)")
if(NOT CROWD_WEB_DEPS OR NOT EXISTS "${CROWD_WEB_DEPS}/READY")
  message(FATAL_ERROR "The browser build needs its libraries: CROWD_WEB_DEPS='${CROWD_WEB_DEPS}' holds no READY "
                      "mark (scripts/web.sh builds them)")
endif()

# A later `cmake --build` needs the same settings as scripts/web.sh's first one: emscripten's writable cache in the
# dependency cache, and Debian's JavaScript modules for node from elsewhere than Debian.
set(CROWD_WEB_ENV ${CMAKE_COMMAND} -E env EM_CACHE=${CROWD_WEB_DEPS}/emcache EM_FROZEN_CACHE= NODE_PATH=/usr/share/nodejs)
string(REPLACE ";" " " CROWD_WEB_ENV_LINE "${CROWD_WEB_ENV}")
set_property(GLOBAL PROPERTY RULE_LAUNCH_COMPILE "${CROWD_WEB_ENV_LINE}")
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "${CROWD_WEB_ENV_LINE}")

# Only the program is built for the browser.
set(CROWD_TESTS OFF CACHE BOOL "Build the tests" FORCE)
set(CROWD_BENCH OFF CACHE BOOL "Build the benchmarks" FORCE)

# JSON parsing reports bad files by exceptions, which Emscripten leaves out unless asked on compile and link.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# A finished routine hands control straight to the one awaiting it (a coroutine handle returned from await_suspend),
# which the compiler can only do with WebAssembly's tail calls (in every current browser and node 20).
add_compile_options(-mtail-call)
add_link_options(-mtail-call)
# The older libc++ has coroutines only under std::experimental (engine/core/coroutine.h); the compiler warns
# that it will stop looking there, which is the point of that header.
add_compile_options(-Wno-deprecated-experimental-coroutine)

function(crowd_web_import name)
  cmake_parse_arguments(arg "" "" "LIBS;INCLUDES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED)
  set(libs "")
  foreach(lib ${arg_LIBS})
    if(NOT EXISTS "${CROWD_WEB_DEPS}/lib/${lib}")
      message(FATAL_ERROR "The browser build's ${name} is missing: no ${CROWD_WEB_DEPS}/lib/${lib} (run scripts/web.sh)")
    endif()
    list(APPEND libs "${CROWD_WEB_DEPS}/lib/${lib}")
  endforeach()
  set(includes "${CROWD_WEB_DEPS}/include")
  foreach(dir ${arg_INCLUDES})
    list(APPEND includes "${CROWD_WEB_DEPS}/include/${dir}")
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${libs}"
                                           INTERFACE_INCLUDE_DIRECTORIES "${includes}")
endfunction()

crowd_web_import(PkgConfig::SDL2 LIBS libSDL2.a INCLUDES SDL2)
crowd_web_import(freetype LIBS libfreetype.a INCLUDES freetype2)
crowd_web_import(PkgConfig::SDL2_TTF LIBS libSDL2_ttf.a INCLUDES SDL2)
set_property(TARGET PkgConfig::SDL2_TTF APPEND PROPERTY INTERFACE_LINK_LIBRARIES freetype PkgConfig::SDL2)
crowd_web_import(box2d::box2d LIBS libbox2d.a)
crowd_web_import(OpenSSL::Crypto LIBS libcrypto.a)
# Header-only: the copies of the desktop build's headers in the cache.
crowd_web_import(glm::glm)
crowd_web_import(nlohmann_json::nlohmann_json)
crowd_web_import(CLI11::CLI11)
# The browser build has no threads; what would run on one is replaced (a web/ source) or runs on the main thread.
add_library(Threads::Threads INTERFACE IMPORTED)
set(CROWD_STB_INCLUDE "${CROWD_WEB_DEPS}/include/stb")

# Sources that need a library the browser lacks, relative to the source root. Each layer's web/ folder holds what
# stands in for them: a file there named <name>_unavailable.cpp is a plain stand-in, left out when the same folder
# also has <name>.cpp (a real browser version).
set(CROWD_WEB_NATIVE_ONLY
  engine/ui/svg_rasterizer.cpp
  engine/media/video_stream.cpp
  engine/media/video_player.cpp
  services/http_fetcher.cpp)

# Narrows a layer's globbed sources (in `srcs_var`) to the browser build's.
function(crowd_web_sources srcs_var dir)
  set(srcs ${${srcs_var}})
  foreach(file ${CROWD_WEB_NATIVE_ONLY})
    list(REMOVE_ITEM srcs ${CMAKE_SOURCE_DIR}/${file})
  endforeach()
  foreach(file ${srcs})
    # Two steps: CMAKE_MATCH_1 is read when the if() is parsed, before its own MATCHES sets it.
    if(file MATCHES "^(.*/web/.+)_unavailable\\.cpp$")
      if(EXISTS "${CMAKE_MATCH_1}.cpp")
        list(REMOVE_ITEM srcs ${file})
      endif()
    endif()
  endforeach()
  set(${srcs_var} ${srcs} PARENT_SCOPE)
endfunction()

# The program for the page and for node: WebGL 2 only, memory that grows, emscripten_fetch, the data package with
# the resources, the settings and the font at the paths the desktop build reads them from.
set(CROWD_WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
if(NOT EXISTS ${CROWD_WEB_FONT})
  message(FATAL_ERROR "The browser build packs the font ${CROWD_WEB_FONT}, which is missing (apt-get install fonts-dejavu-core)")
endif()
# The shell page; web-platform's browser files may name another (cmake/web_platform.cmake).
set(CROWD_WEB_PAGE ${CMAKE_SOURCE_DIR}/cmake/web_page.html)
set(CROWD_WEB_LINK_OPTIONS
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sFETCH=1
  -sFORCE_FILESYSTEM=1 -sEXIT_RUNTIME=1 -lnodefs.js
  # Debian's HTML minifier and Closure fail.
  -sMINIFY_HTML=0 --closure=0
  "--extern-pre-js=${CMAKE_SOURCE_DIR}/cmake/web_node_fs.js"
  "--preload-file=${CMAKE_SOURCE_DIR}/resources@/resources"
  "--preload-file=${CMAKE_SOURCE_DIR}/config@/config"
  "--preload-file=${CROWD_WEB_FONT}@${CROWD_WEB_FONT}")

# Called once the program's target exists.
function(crowd_web_program target)
  target_link_options(${target} PRIVATE ${CROWD_WEB_LINK_OPTIONS})
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/cmake/web_node_fs.js)
  # The data package is made at link time: a changed resource or setting links again.
  file(GLOB_RECURSE packed CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/* ${CMAKE_SOURCE_DIR}/config/*)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${packed})
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CROWD_WEB_PAGE} $<TARGET_FILE_DIR:${target}>/index.html
    COMMENT "The page: index.html")
endfunction()

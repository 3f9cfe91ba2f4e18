# Compiles through ccache when it is installed, into a cache outside the tree:
# ${XDG_CACHE_HOME:-$HOME/.cache}/crowd/ccache (or CCACHE_DIR when it is set at configure time). Paths under the
# source tree are hashed relative to it and the build folder is not hashed, so a fresh clone in another folder, the
# package build and a second configuration of the same sources find each other's objects. A cache miss only costs
# the compile it would have cost anyway; CROWD_CCACHE=OFF compiles without it.
option(CROWD_CCACHE "Compile through ccache when it is installed" ON)
find_program(CROWD_CCACHE_PROGRAM ccache)
if(NOT CROWD_CCACHE OR NOT CROWD_CCACHE_PROGRAM)
  return()
endif()

if(DEFINED ENV{CCACHE_DIR} AND NOT "$ENV{CCACHE_DIR}" STREQUAL "")
  set(crowd_ccache_dir "$ENV{CCACHE_DIR}")
elseif(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
  set(crowd_ccache_dir "$ENV{XDG_CACHE_HOME}/crowd/ccache")
elseif(DEFINED ENV{HOME} AND NOT "$ENV{HOME}" STREQUAL "")
  set(crowd_ccache_dir "$ENV{HOME}/.cache/crowd/ccache")
else()
  message(STATUS "ccache: neither XDG_CACHE_HOME nor HOME is set; compiling without a cache")
  return()
endif()

# The precompiled headers are used through -include, which ccache can hash when it may ignore the compile time
# macros and the headers' times (their contents are still hashed). In depend mode a miss costs the compile alone: the
# headers are read from the compiler's own -MD list instead of a second run of the preprocessor (12 % of a cold build).
set(crowd_ccache_env
  CCACHE_DIR=${crowd_ccache_dir}
  CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}
  CCACHE_NOHASHDIR=1
  CCACHE_DEPEND=1
  CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
  CCACHE_MAXSIZE=8G)
foreach(lang C CXX)
  set(CMAKE_${lang}_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env ${crowd_ccache_env} ${CROWD_CCACHE_PROGRAM})
endforeach()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # With -include, GCC reads the precompiled header only when the preprocessed text says where it goes.
  add_compile_options(-fpch-preprocess)
endif()
message(STATUS "ccache: compiling through ${CROWD_CCACHE_PROGRAM} into ${crowd_ccache_dir}")

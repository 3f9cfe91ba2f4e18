# Fails when a file of a layer folder includes a header of a folder above its own. The layers, lowest first:
#   engine; foundation; profile and input; match; services; ui; scenes; app
# (a folder may include its own layer and any lower one; tests/, bench/ and tools/ stand above them all).
# Usage: cmake -DROOT=<source root> -P check_layers.cmake
if(NOT ROOT)
  message(FATAL_ERROR "check_layers: give the source root with -DROOT=<dir>")
endif()

set(rank_engine 0)
set(rank_foundation 1)
set(rank_profile 2)
set(rank_input 2)
set(rank_match 3)
set(rank_services 4)
set(rank_ui 5)
set(rank_scenes 6)
set(rank_app 7)
set(layers engine foundation profile input match services ui scenes app)

set(violations "")
set(checked 0)
foreach(layer ${layers})
  if(NOT IS_DIRECTORY "${ROOT}/${layer}")
    continue()
  endif()
  file(GLOB_RECURSE files "${ROOT}/${layer}/*.h" "${ROOT}/${layer}/*.cpp")
  foreach(file ${files})
    math(EXPR checked "${checked} + 1")
    file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"/]+)/.*$" "\\1" folder "${line}")
      if(folder STREQUAL line OR NOT DEFINED rank_${folder})
        continue()  # a header beside the file, or outside the layers (a system or third-party header)
      endif()
      if(rank_${folder} GREATER rank_${layer})
        file(RELATIVE_PATH where "${ROOT}" "${file}")
        string(STRIP "${line}" line)
        string(APPEND violations "  ${where}: ${line} (${folder}/ is above ${layer}/)\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations)
  message(FATAL_ERROR "check_layers: these files include a layer above their own (lowest first: engine; foundation; "
                      "profile and input; match; services; ui; scenes; app). Move the shared part down, or hand it up "
                      "through an interface the higher layer registers:\n${violations}")
endif()
message(STATUS "check_layers: ${checked} files, every include goes to its own layer or below")

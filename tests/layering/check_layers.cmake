# Fails when a file of a layer folder includes a header of a folder above its own. The layers, lowest first:
#   engine; foundation; profile and input; match; services; ui; scenes; app
# (a folder may include its own layer and any lower one; tests/, bench/ and tools/ stand above them all).
# A game header is named from the source root in quotes ("match/crowd.h"), which is the only spelling the check can
# judge, so the others are refused whatever they would reach:
#   - a path with a .. in it ("../../match/crowd.h"), or one that starts at ./ or /: the folder it lands in depends
#     on where the file or the tree sits;
#   - a layer folder in angle brackets (<match/crowd.h>): those are searched among the system and library headers
#     first, and angle brackets are kept for those, so a game header there is a mistake even when it goes down.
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
    file(RELATIVE_PATH where "${ROOT}" "${file}")
    file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*(\"[^\"]+\"|<[^>]+>)")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*$" "\\1" path "${line}")
      string(STRIP "${line}" shown)
      if(path MATCHES "\\.\\.")
        string(APPEND violations "  ${where}: ${shown} (a .. in the path is refused, wherever it leads: name the "
                                 "header from the source root)\n")
        continue()
      endif()
      if(path MATCHES "^(\\./|/)")
        string(APPEND violations "  ${where}: ${shown} (a path starting at ./ or / is refused: name the header from "
                                 "the source root)\n")
        continue()
      endif()
      string(REGEX REPLACE "^([^/]+)/.*$" "\\1" folder "${path}")
      if(folder STREQUAL path OR NOT DEFINED rank_${folder})
        continue()  # a header beside the file, or outside the layers (a system or third-party header)
      endif()
      if(shown MATCHES "^#[ \t]*include[ \t]*<")
        string(APPEND violations "  ${where}: ${shown} (a game header in angle brackets is refused: write it in "
                                 "quotes, as in \"${path}\")\n")
      elseif(rank_${folder} GREATER rank_${layer})
        string(APPEND violations "  ${where}: ${shown} (${folder}/ is above ${layer}/)\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations)
  message(FATAL_ERROR "check_layers: these includes break the layers (lowest first: engine; foundation; profile and "
                      "input; match; services; ui; scenes; app) or name a game header another way than in quotes from "
                      "the source root. Move the shared part down, or hand it up through an interface the higher "
                      "layer registers:\n${violations}")
endif()
message(STATUS "check_layers: ${checked} files, every include names its header from the source root and goes to its "
               "own layer or below")

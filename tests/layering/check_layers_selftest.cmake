# The layer check itself: a tree whose includes all go down passes; the same tree with one planted loophole fails and
# names the file and the include, and blames no other file. The loopholes, one at a time: an upward include, a path
# climbing with .. (upward, or back into a lower layer: refused either way), a path from ./ or from /, and a game
# header in angle brackets (upward, or down).
# Usage: cmake -DCHECKER=<check_layers.cmake> -DWORK=<scratch dir> -P check_layers_selftest.cmake
file(REMOVE_RECURSE "${WORK}")
file(WRITE "${WORK}/engine/core/thing.h" "#pragma once\n#include <vector>\n#include <glm/vec2.hpp>\n")
file(WRITE "${WORK}/foundation/helper.h" "#pragma once\n#include \"engine/core/thing.h\"\n#include \"helper_internal.h\"\n")
file(WRITE "${WORK}/match/crowd.h" "#pragma once\n#include \"foundation/helper.h\"\n#include \"profile/user.h\"\n")
file(WRITE "${WORK}/app/main.cpp" "#include \"scenes/scenes.h\"\n#include \"match/crowd.h\"\n")
set(clean_files "engine/core/thing.h: |foundation/helper.h: |match/crowd.h: |app/main.cpp: ")

execute_process(COMMAND "${CMAKE_COMMAND}" -DROOT=${WORK} -P "${CHECKER}" RESULT_VARIABLE clean_code
                OUTPUT_VARIABLE clean_out ERROR_VARIABLE clean_out)
if(NOT clean_code EQUAL 0)
  message(FATAL_ERROR "check_layers_selftest: a tree without upward includes was refused:\n${clean_out}")
endif()

# Plants `text` as the file `planted` (relative to the tree) and expects the check to fail with a report line naming
# the file and the include, its reason starting with `report`, and no other include (the planted file's first one goes
# down to engine/, as any layer may); the planted file is removed afterwards, so each case
# meets the clean tree.
function(expect_refused planted text report)
  file(WRITE "${WORK}/${planted}" "#include \"engine/core/thing.h\"\n${text}\n")
  execute_process(COMMAND "${CMAKE_COMMAND}" -DROOT=${WORK} -P "${CHECKER}" RESULT_VARIABLE code
                  OUTPUT_VARIABLE out ERROR_VARIABLE out)
  file(REMOVE "${WORK}/${planted}")
  if(code EQUAL 0)
    message(FATAL_ERROR "check_layers_selftest: the planted ${planted}: ${text} was let through:\n${out}")
  endif()
  string(STRIP "${text}" shown)
  string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" expected "${planted}: ${shown} (${report}")
  if(NOT out MATCHES "${expected}")
    message(FATAL_ERROR "check_layers_selftest: the report does not name ${planted}: ${text} (${report}):\n${out}")
  endif()
  string(REGEX MATCHALL ": #[ \t]*include" blamed "${out}")
  list(LENGTH blamed blamed_count)
  if(NOT blamed_count EQUAL 1 OR out MATCHES "${clean_files}")
    message(FATAL_ERROR "check_layers_selftest: the report blames includes that go down:\n${out}")
  endif()
endfunction()

set(dots "a .. in the path is refused, wherever it leads")
set(rooted "a path starting at ./ or / is refused")
set(angled "a game header in angle brackets is refused: write it in quotes, as in ")
expect_refused(foundation/upward.cpp "  #  include \"match/crowd.h\"" "match/ is above foundation/)")
expect_refused(engine/core/climb.cpp "#include \"../../match/crowd.h\"" "${dots}")
expect_refused(match/around.cpp "#include \"../foundation/helper.h\"" "${dots}")
expect_refused(match/inside.cpp "#include \"foundation/../match/crowd.h\"" "${dots}")
expect_refused(engine/here.cpp "#include \"./match/crowd.h\"" "${rooted}")
expect_refused(engine/rooted.cpp "#include \"${WORK}/match/crowd.h\"" "${rooted}")
expect_refused(engine/core/bracket.h "#include <match/crowd.h>" "${angled}\"match/crowd.h\")")
expect_refused(app/bracket.cpp "# include <engine/core/thing.h>" "${angled}\"engine/core/thing.h\")")
expect_refused(engine/core/bracket_climb.h "#include <../match/crowd.h>" "${dots}")

file(REMOVE_RECURSE "${WORK}")
message(STATUS "check_layers_selftest: each planted loophole is reported, the clean tree passes")

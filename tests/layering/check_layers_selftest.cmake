# The layer check itself: a tree whose includes all go down passes; the same tree with one planted upward include
# (foundation/ including match/) fails and names the file and the include.
# Usage: cmake -DCHECKER=<check_layers.cmake> -DWORK=<scratch dir> -P check_layers_selftest.cmake
file(REMOVE_RECURSE "${WORK}")
file(WRITE "${WORK}/engine/core/thing.h" "#pragma once\n#include <vector>\n")
file(WRITE "${WORK}/foundation/helper.h" "#pragma once\n#include \"engine/core/thing.h\"\n#include \"helper_internal.h\"\n")
file(WRITE "${WORK}/match/crowd.h" "#pragma once\n#include \"foundation/helper.h\"\n#include \"profile/user.h\"\n")
file(WRITE "${WORK}/app/main.cpp" "#include \"scenes/scenes.h\"\n#include \"match/crowd.h\"\n")

execute_process(COMMAND "${CMAKE_COMMAND}" -DROOT=${WORK} -P "${CHECKER}" RESULT_VARIABLE clean_code
                OUTPUT_VARIABLE clean_out ERROR_VARIABLE clean_out)
if(NOT clean_code EQUAL 0)
  message(FATAL_ERROR "check_layers_selftest: a tree without upward includes was refused:\n${clean_out}")
endif()

file(WRITE "${WORK}/foundation/upward.cpp" "#include \"foundation/helper.h\"\n  #  include \"match/crowd.h\"\n")
execute_process(COMMAND "${CMAKE_COMMAND}" -DROOT=${WORK} -P "${CHECKER}" RESULT_VARIABLE planted_code
                OUTPUT_VARIABLE planted_out ERROR_VARIABLE planted_out)
if(planted_code EQUAL 0)
  message(FATAL_ERROR "check_layers_selftest: the planted upward include foundation/ -> match/ was not found")
endif()
if(NOT planted_out MATCHES "foundation/upward.cpp: #  include \"match/crowd.h\" \\(match/ is above foundation/\\)")
  message(FATAL_ERROR "check_layers_selftest: the report does not name the planted include:\n${planted_out}")
endif()
if(planted_out MATCHES "helper.h|crowd.h:|main.cpp")
  message(FATAL_ERROR "check_layers_selftest: the report blames files whose includes go down:\n${planted_out}")
endif()
file(REMOVE_RECURSE "${WORK}")
message(STATUS "check_layers_selftest: the planted upward include is reported, the clean tree passes")

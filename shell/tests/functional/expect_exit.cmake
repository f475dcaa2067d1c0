# Runs COMMAND and checks its exit code and error output.
#   -DCOMMAND=<program;args>  -DEXIT_CODE=<n>  -DSTDERR_MATCH=<regex>
#   -DSET_ENV=<NAME=value;...>  -DUNSET_ENV=<NAME;...>
foreach(assignment IN LISTS SET_ENV)
  string(FIND "${assignment}" "=" split)
  string(SUBSTRING "${assignment}" 0 ${split} name)
  math(EXPR value_start "${split} + 1")
  string(SUBSTRING "${assignment}" ${value_start} -1 value)
  set(ENV{${name}} "${value}")
endforeach()
foreach(name IN LISTS UNSET_ENV)
  unset(ENV{${name}})
endforeach()

execute_process(COMMAND ${COMMAND} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT "${code}" STREQUAL "${EXIT_CODE}")
  message(FATAL_ERROR "exit code ${code}, expected ${EXIT_CODE}\nstderr:\n${err}")
endif()
if(NOT err MATCHES "${STDERR_MATCH}")
  message(FATAL_ERROR "stderr does not match '${STDERR_MATCH}':\n${err}")
endif()
message(STATUS "exit ${code}, stderr: ${err}")

# A C program built against the installed library through pkg-config, then run.
include(${CMAKE_CURRENT_LIST_DIR}/install.cmake)
korvane_compile(${SOURCE} ${WORK_DIR}/cprog)
execute_process(COMMAND ${WORK_DIR}/cprog RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message(STATUS "${out}")
if(rc)
  message(FATAL_ERROR "the C program failed (${rc}):\n${out}\n${err}")
endif()

# Installs the built library into a scratch prefix and provides korvane_compile, which
# builds a C file with nothing but `pkg-config --cflags --libs korvane`, as a user would.
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/prefix
  RESULT_VARIABLE rc OUTPUT_QUIET)
if(rc)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()
file(GLOB_RECURSE pcfile ${WORK_DIR}/prefix/*/korvane.pc)
list(GET pcfile 0 pcfile)
get_filename_component(pcdir ${pcfile} DIRECTORY)
set(ENV{PKG_CONFIG_PATH} ${pcdir})
execute_process(COMMAND pkg-config --cflags --libs korvane
  OUTPUT_VARIABLE korvane_flags RESULT_VARIABLE rc OUTPUT_STRIP_TRAILING_WHITESPACE)
if(rc)
  message(FATAL_ERROR "pkg-config does not know korvane")
endif()
separate_arguments(korvane_flags UNIX_COMMAND "${korvane_flags}")
set(korvane_extra)
if(SANITIZE)
  set(korvane_extra -fsanitize=address,undefined)
  # The library is C++: clang's C driver leaves out the C++ half of the sanitizer runtime.
  if(CC_ID MATCHES "Clang")
    list(APPEND korvane_extra -fsanitize-link-c++-runtime -lstdc++)
  endif()
endif()
get_filename_component(libdir ${pcdir} DIRECTORY)
set(ENV{LD_LIBRARY_PATH} ${libdir})

function(korvane_compile source output)
  execute_process(COMMAND ${CC} -std=c99 -Wall -Wextra -Werror -Wno-deprecated-declarations
      ${source} -o ${output} ${korvane_flags} ${korvane_extra}
    RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(rc)
    message(FATAL_ERROR "compiling ${source} failed:\n${err}")
  endif()
endfunction()

# Installs the build into a fresh prefix and runs the installed program from a folder with no content in
# it, with no content variable set: it must find <prefix>/share/lumberlane/content by itself.
#   cmake -DBUILD_DIR=... -DWORK_DIR=... -P install_check.cmake
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/elsewhere)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/prefix
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status}): ${errors}")
endif()

function(run_installed expected_output)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=LUMBERLANE_CONTENT_DIR
                          ${WORK_DIR}/prefix/bin/lumberlane ${ARGN}
                  WORKING_DIRECTORY ${WORK_DIR}/elsewhere
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT status EQUAL 0 OR NOT errors STREQUAL "" OR NOT output MATCHES "${expected_output}")
    message(FATAL_ERROR "lumberlane ${ARGN}: exit ${status}\nstdout: ${output}\nstderr: ${errors}")
  endif()
endfunction()

run_installed("^race 1: level 1, winner [A-Za-z]+, time [0-9.]+ s, player hits [0-9]+ \\([0-9]+ perfect\\)\n\nlevel "
              sim --races 1 --data-dir ${WORK_DIR}/data)
run_installed(" 0 problems\n$" validate)

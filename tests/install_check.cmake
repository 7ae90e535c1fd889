# Installs the build into a scratch prefix and checks the layout a user gets:
# the program, the component and the public headers in the standard places,
# and the installed program finding the installed component by itself.
include(GNUInstallDirs)
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()
foreach(expected
    "${CMAKE_INSTALL_BINDIR}/pdfsettings"
    "${CMAKE_INSTALL_LIBDIR}/libpdfsettings.so"
    "${CMAKE_INSTALL_INCLUDEDIR}/pdfsettings/kob_abi.h"
    "${CMAKE_INSTALL_INCLUDEDIR}/pdfsettings/host.h"
    "${CMAKE_INSTALL_INCLUDEDIR}/pdfsettings/component.h")
  if(NOT EXISTS "${PREFIX}/${expected}")
    message(FATAL_ERROR "missing after install: ${expected}")
  endif()
endforeach()
execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=PDFSETTINGS_COMPONENT
                        "${PREFIX}/${CMAKE_INSTALL_BINDIR}/pdfsettings" version
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT output STREQUAL "pdfsettings component 66304 (1.3.0)\n")
  message(FATAL_ERROR "installed pdfsettings version: ${status} '${output}' ${errors}")
endif()
file(REMOVE_RECURSE "${PREFIX}")

# Installs the build, stripped, into a scratch prefix and checks what a user
# gets: the program, the component, the host library, the public headers, the
# manual pages and the shell completion in the standard places; the installed program finding the installed component by
# itself; and a program of its own built against the prefix with
# find_package(pdfsettings) (and described by pkg-config) that loads the
# component and calls it.
include(GNUInstallDirs)
file(REMOVE_RECURSE "${PREFIX}" "${CONSUMER_BUILD}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}" --strip
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()
foreach(expected
    "${CMAKE_INSTALL_BINDIR}/pdfsettings"
    "${CMAKE_INSTALL_LIBDIR}/libpdfsettings.so"
    "${CMAKE_INSTALL_LIBDIR}/libpdfsettings_host.a"
    "${CMAKE_INSTALL_LIBDIR}/cmake/pdfsettings/pdfsettingsConfig.cmake"
    "${CMAKE_INSTALL_LIBDIR}/pkgconfig/pdfsettings.pc"
    "${CMAKE_INSTALL_INCLUDEDIR}/pdfsettings/kob_abi.h"
    "${CMAKE_INSTALL_INCLUDEDIR}/pdfsettings/standard_texts.h"
    "${CMAKE_INSTALL_LIBDIR}/libpdfsettings_standard_texts.a"
    "${CMAKE_INSTALL_INCLUDEDIR}/pdfsettings/host.h"
    "${CMAKE_INSTALL_INCLUDEDIR}/pdfsettings/host_procedures.h"
    "${CMAKE_INSTALL_INCLUDEDIR}/pdfsettings/component.h"
    "${CMAKE_INSTALL_MANDIR}/man1/pdfsettings.1.gz"
    "${CMAKE_INSTALL_MANDIR}/man1/pdfsettings-show.1.gz"
    "${CMAKE_INSTALL_DATADIR}/bash-completion/completions/pdfsettings"
    "${CMAKE_INSTALL_DATADIR}/zsh/site-functions/_pdfsettings"
    "${CMAKE_INSTALL_DATAROOTDIR}/doc/pdfsettings/LICENSE")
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

# The pkg-config file names the installed library and headers.
file(READ "${PREFIX}/${CMAKE_INSTALL_LIBDIR}/pkgconfig/pdfsettings.pc" pc)
if(NOT pc MATCHES "Libs: -L\\\${libdir} -lpdfsettings_host" OR
   NOT pc MATCHES "Cflags: -I\\\${includedir}")
  message(FATAL_ERROR "pdfsettings.pc lacks the library or headers:\n${pc}")
endif()

find_program(PKG_CONFIG pkg-config)
if(PKG_CONFIG)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env
                          "PKG_CONFIG_PATH=${PREFIX}/${CMAKE_INSTALL_LIBDIR}/pkgconfig"
                          "${PKG_CONFIG}" --libs --cflags pdfsettings
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  file(REAL_PATH "${PREFIX}" realPrefix)
  if(NOT status EQUAL 0 OR NOT output MATCHES "-lpdfsettings_host")
    message(FATAL_ERROR "pkg-config pdfsettings: ${status} '${output}' ${errors}")
  endif()
  string(REGEX MATCH "-L([^ ]+)" libraryFlag "${output}")
  file(REAL_PATH "${CMAKE_MATCH_1}" libraryFolder)
  if(NOT libraryFolder STREQUAL "${realPrefix}/${CMAKE_INSTALL_LIBDIR}")
    message(FATAL_ERROR "pkg-config names ${libraryFolder}, not the prefix")
  endif()
endif()

set(flags "")
if(SANITIZE)
  set(flags -DCMAKE_CXX_FLAGS=-fsanitize=address,undefined
            -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined)
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -S "${CONSUMER_SOURCE}" -B "${CONSUMER_BUILD}"
                        -G "${GENERATOR}" "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}"
                        "-DCMAKE_PREFIX_PATH=${PREFIX}" ${flags}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "configuring a program with find_package(pdfsettings) failed:\n${output}${errors}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${CONSUMER_BUILD}"
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "building against the installed prefix failed:\n${output}${errors}")
endif()
execute_process(COMMAND "${CONSUMER_BUILD}/consumer"
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT output STREQUAL "component 66304\n")
  message(FATAL_ERROR "the program built against the prefix: ${status} '${output}' ${errors}")
endif()
file(REMOVE_RECURSE "${PREFIX}" "${CONSUMER_BUILD}")

# The package that downstream host programs use: find_package(pdfsettings)
# gives pdfsettings::abi (the header-only binary interface) and
# pdfsettings::host (the host stand-in library with its headers), and the
# variable pdfsettings_COMPONENT, the installed component's path; a
# pkg-config file, pdfsettings.pc, gives the same to other build systems.
include(CMakePackageConfigHelpers)

set_target_properties(pdfsettings_abi PROPERTIES EXPORT_NAME abi)
set_target_properties(pdfsettings_host PROPERTIES EXPORT_NAME host)
add_library(pdfsettings::abi ALIAS pdfsettings_abi)
add_library(pdfsettings::host ALIAS pdfsettings_host)

# Every static library that the host library links is installed with it, in
# the same export set, so that a program linking pdfsettings::host links
# them too. The library of the standard settings texts is one when the build
# has it.
set(PDFSETTINGS_PACKAGE_TARGETS pdfsettings_abi pdfsettings_host)
set(PDFSETTINGS_PC_LIBS "-lpdfsettings_host")
if(TARGET pdfsettings_standard_texts)
  list(APPEND PDFSETTINGS_PACKAGE_TARGETS pdfsettings_standard_texts)
  string(APPEND PDFSETTINGS_PC_LIBS " -lpdfsettings_standard_texts")
endif()
foreach(lib ${CMAKE_DL_LIBS})
  string(APPEND PDFSETTINGS_PC_LIBS " -l${lib}")
endforeach()

install(TARGETS ${PDFSETTINGS_PACKAGE_TARGETS}
  EXPORT pdfsettingsTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
# A stripped install (--strip, and the Debian package) strips the static
# libraries of their debugging information too, which CMake's strip leaves
# in them: the package is then the same whatever the build type.
if(CMAKE_STRIP)
  foreach(target ${PDFSETTINGS_PACKAGE_TARGETS})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
      install(CODE "
        if(CMAKE_INSTALL_DO_STRIP)
          execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-debug
            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/$<TARGET_FILE_NAME:${target}>\")
        endif()")
    endif()
  endforeach()
endif()

set(PDFSETTINGS_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/pdfsettings)
install(EXPORT pdfsettingsTargets
  NAMESPACE pdfsettings::
  DESTINATION ${PDFSETTINGS_CMAKE_DIR})
configure_package_config_file(
  ${CMAKE_CURRENT_LIST_DIR}/pdfsettingsConfig.cmake.in
  ${CMAKE_BINARY_DIR}/pdfsettingsConfig.cmake
  INSTALL_DESTINATION ${PDFSETTINGS_CMAKE_DIR}
  PATH_VARS CMAKE_INSTALL_LIBDIR)
write_basic_package_version_file(
  ${CMAKE_BINARY_DIR}/pdfsettingsConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES
  ${CMAKE_BINARY_DIR}/pdfsettingsConfig.cmake
  ${CMAKE_BINARY_DIR}/pdfsettingsConfigVersion.cmake
  DESTINATION ${PDFSETTINGS_CMAKE_DIR})

# The prefix relative to the .pc file, so that an install moved or made with
# --prefix still describes itself.
file(RELATIVE_PATH PDFSETTINGS_PC_TO_PREFIX
  ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
string(REGEX REPLACE "/$" "" PDFSETTINGS_PC_TO_PREFIX "${PDFSETTINGS_PC_TO_PREFIX}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/pdfsettings.pc.in
  ${CMAKE_BINARY_DIR}/pdfsettings.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/pdfsettings.pc
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

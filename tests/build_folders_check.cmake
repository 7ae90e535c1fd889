# Checks that scripts/example.sh, scripts/test.sh and the README's install
# each build in a folder of their own, so that one run after another
# rebuilds nothing of the other's configuration.
# Usage: cmake -DSOURCE_DIR=<dir> -P build_folders_check.cmake
file(READ ${SOURCE_DIR}/scripts/example.sh example)
file(READ ${SOURCE_DIR}/scripts/test.sh test)
file(READ ${SOURCE_DIR}/README.md readme)
string(REGEX MATCH "-B \"\\$root/([^\"]+)\"" found "${example}")
set(example_folder ${CMAKE_MATCH_1})
string(REGEX MATCH "build=\\$\\{1:-\"\\$root/([^\"]+)\"\\}" found "${test}")
set(test_folder ${CMAKE_MATCH_1})
string(REGEX MATCH "cmake -S \\. -B ([^ ]+) -G Ninja -DCMAKE_BUILD_TYPE=Release" found "${readme}")
set(install_folder ${CMAKE_MATCH_1})
foreach(folder example_folder test_folder install_folder)
  if("${${folder}}" STREQUAL "")
    message(FATAL_ERROR "no build folder found for ${folder}")
  endif()
endforeach()
if(example_folder STREQUAL test_folder OR example_folder STREQUAL install_folder
   OR test_folder STREQUAL install_folder)
  message(FATAL_ERROR "build folders shared: example ${example_folder}, "
                      "test ${test_folder}, install ${install_folder}")
endif()

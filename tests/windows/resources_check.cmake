# Checks the resources of the Windows binaries as the cross binutils read
# them back (windres -i FILE -O rc): the program has its icon, its version
# and a manifest that runs it as the user, long-path aware, in UTF-8; the
# DLL has its version.
#   cmake -DWINDRES=... -DPROGRAM=... -DDLL=... -DVERSION=1.2.3 -P resources_check.cmake
cmake_minimum_required(VERSION 3.25)
string(REPLACE "." ", " quad "${VERSION}")
foreach(pair "PROGRAM;pdfsettings.exe" "DLL;pdfsettings.dll")
  list(GET pair 0 variable)
  list(GET pair 1 name)
  execute_process(COMMAND ${WINDRES} -i ${${variable}} -O rc
    OUTPUT_VARIABLE rc RESULT_VARIABLE failed ERROR_VARIABLE error)
  if(failed)
    message(FATAL_ERROR "windres cannot read ${${variable}}: ${error}")
  endif()
  set(wanted "FILEVERSION ${quad}, 0" "\"OriginalFilename\", \"${name}\""
             "\"ProductVersion\", \"${VERSION}\"")
  if(variable STREQUAL "PROGRAM")
    list(APPEND wanted "Type: group icon" "Type: 24"
         "level=\"\"asInvoker\"\"" ">true</longPathAware>" ">UTF-8</activeCodePage>")
  endif()
  foreach(text IN LISTS wanted)
    string(FIND "${rc}" "${text}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${name} lacks ${text} in its resources:\n${rc}")
    endif()
  endforeach()
endforeach()

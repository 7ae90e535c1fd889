# Checks that the Windows DLL exports exactly the component's three functions,
# from the export table that objdump -p prints.
# Usage: cmake -DOBJDUMP=... -DDLL=... -P dll_exports_check.cmake
execute_process(COMMAND ${OBJDUMP} -p ${DLL} OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${OBJDUMP} -p ${DLL} failed")
endif()
string(REGEX MATCH "\\[Ordinal/Name Pointer\\] Table\n([^\n]+\n)+" table "${dump}")
string(REGEX MATCHALL "\\[ *[0-9]+\\] [A-Za-z_0-9@]+" names "${table}")
list(TRANSFORM names REPLACE "^\\[ *[0-9]+\\] " "")
set(expected PDFSettingsGetVersion PDFSettingsInitialize PDFSettingsTerminate)
if(NOT names STREQUAL expected)
  message(FATAL_ERROR "${DLL} exports [${names}], not [${expected}]")
endif()
message(STATUS "${DLL} exports exactly ${names}")

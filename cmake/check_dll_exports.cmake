# Checks what the DLL shows a host: exactly Orv_Import, Orv_Export, GetFilterInfo,
# Orv_LowerCss and Orv_ImportModern, by undecorated name at ordinals 5 to 9, and imports from Windows system DLLs only (the C
# and C++ runtimes are linked in).
#   cmake -DOBJDUMP=<objdump> -DDLL=<orvcss.dll> -P check_dll_exports.cmake
execute_process(COMMAND ${OBJDUMP} -p ${DLL} OUTPUT_VARIABLE dump RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} -p ${DLL} failed")
endif()

string(REGEX MATCH "Ordinal Base[ \t]+([0-9]+)" found "${dump}")
set(base ${CMAKE_MATCH_1})
if(NOT base EQUAL 5)
  message(FATAL_ERROR "ordinal base is '${base}', not 5")
endif()

# "[Ordinal/Name Pointer] Table" lists "[index] name"; the ordinal is base + index.
string(REGEX MATCH "\\[Ordinal/Name Pointer\\] Table\n([^\n]+\n)+" names "${dump}")
string(REGEX MATCHALL "\\[ *[0-9]+\\] [^\n]+" entries "${names}")
set(exports)
foreach(entry IN LISTS entries)
  string(REGEX MATCH "\\[ *([0-9]+)\\] (.+)" parsed "${entry}")
  math(EXPR ordinal "${base} + ${CMAKE_MATCH_1}")
  list(APPEND exports "${CMAKE_MATCH_2}@${ordinal}")
endforeach()
list(SORT exports)
set(expected "GetFilterInfo@7;Orv_Export@6;Orv_Import@5;Orv_ImportModern@9;Orv_LowerCss@8")
if(NOT exports STREQUAL expected)
  message(FATAL_ERROR "exports are '${exports}', expected '${expected}'")
endif()
string(REGEX MATCHALL "\\+base\\[ *[0-9]+\\]" addresses "${dump}")
list(LENGTH addresses count)
if(NOT count EQUAL 5)
  message(FATAL_ERROR "the export address table has ${count} entries, not 5")
endif()

string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${dump}")
if(NOT imports)
  message(FATAL_ERROR "no import table found")
endif()
foreach(import IN LISTS imports)
  string(REPLACE "DLL Name: " "" dll "${import}")
  string(TOLOWER "${dll}" dll)
  if(NOT dll MATCHES "^(kernel32|user32|gdi32|msvcrt|ucrtbase|advapi32|ntdll)\\.dll$" AND
     NOT dll MATCHES "^api-ms-win-.*\\.dll$")
    message(FATAL_ERROR "imports from ${dll}, which is not a Windows system DLL")
  endif()
endforeach()
message(STATUS "exports: ${exports}; imports: ${imports}")

# Writes the gperf input for one .def list: -DDEF=<list> -DMACRO=<row macro> -DCLASS=<class>
# -DOUT=<file>. Each row becomes "keyword, number", numbered from 0 for properties and from 1
# for value keywords, as the enums in vocabulary.h number them.
file(STRINGS ${DEF} lines REGEX "^${MACRO}\\(")
if(MACRO STREQUAL "ORV_VALUE")
  set(number 1)
else()
  set(number 0)
endif()
set(keywords "")
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^${MACRO}\\([A-Za-z0-9_]+, \"([^\"]+)\"")
    message(FATAL_ERROR "${DEF}: cannot read the row: ${line}")
  endif()
  string(APPEND keywords "${CMAKE_MATCH_1}, ${number}\n")
  math(EXPR number "${number} + 1")
endforeach()
file(WRITE ${OUT} "%language=C++
%define class-name ${CLASS}
%define lookup-function-name find
%struct-type
%omit-struct-type
%readonly-tables
%global-table
%compare-lengths
%enum
%define initializer-suffix ,-1
struct KeywordRow;
%%
${keywords}%%
")

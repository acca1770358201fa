# The perfect hash over the value keywords, generated with gperf from values.def so that the
# vocabulary stays in one place. Sets orv_keyword_hash_sources.
find_program(ORV_GPERF gperf REQUIRED)

set(orv_keyword_hash_sources)
function(orv_keyword_hash def macro class)
  set(def_file ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${def})
  set(output_base ${CMAKE_CURRENT_BINARY_DIR}/css/model/${class})
  add_custom_command(
    OUTPUT ${output_base}.inc
    BYPRODUCTS ${output_base}.gperf
    COMMAND ${CMAKE_COMMAND} -DDEF=${def_file} -DMACRO=${macro} -DCLASS=${class} -DOUT=${output_base}.gperf
            -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/keyword_gperf_input.cmake
    COMMAND ${ORV_GPERF} --output-file=${output_base}.inc ${output_base}.gperf
    DEPENDS ${def_file} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/keyword_gperf_input.cmake
    COMMENT "Generating the ${class} perfect hash"
    VERBATIM)
  set(orv_keyword_hash_sources ${orv_keyword_hash_sources} ${output_base}.inc PARENT_SCOPE)
endfunction()

orv_keyword_hash(values.def ORV_VALUE ValueHash)

# The licence, the README and the notices of the third-party code a binary carries. The
# notices are the copyright files of the Debian packages the code was built from, copied at
# install time, so they are always those of the very versions compiled in.
set(orv_notice_CLI11 libcli11-dev)                                 # the tool's command line
set(orv_notice_nlohmann-json nlohmann-json3-dev)                   # the tool's JSON
set(orv_notice_mingw-w64 mingw-w64-x86-64-dev)                     # CRT and winpthreads, linked statically
set(orv_notice_gcc-runtime gcc-mingw-w64-x86-64-posix-runtime)     # libgcc and libstdc++, linked statically

# orv_install_notices(DIR COMPONENT [README] [LICENSE] [NOTICES name...]) installs into DIR the
# README, the LICENSE and, under DIR/third-party, one NAME.txt for each notice named.
function(orv_install_notices dir component)
  cmake_parse_arguments(ARG "README;LICENSE" "" "NOTICES" ${ARGN})
  if(ARG_README)
    install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${dir} COMPONENT ${component})
  endif()
  if(ARG_LICENSE)
    install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${dir} COMPONENT ${component})
  endif()
  foreach(name IN LISTS ARG_NOTICES)
    set(copyright /usr/share/doc/${orv_notice_${name}}/copyright)
    if(NOT EXISTS ${copyright})
      message(FATAL_ERROR "${copyright} is missing: apt-get install ${orv_notice_${name}}")
    endif()
    install(FILES ${copyright} DESTINATION ${dir}/third-party RENAME ${name}.txt COMPONENT ${component})
  endforeach()
endfunction()

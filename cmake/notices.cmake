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

# orv_install_copyright(DIR COMPONENT [NOTICES name...]) installs DIR/copyright in Debian's
# machine-readable format: the project's licence and, for each notice named (code the
# component's binaries carry), a paragraph that points at its full notice under third-party/.
set(orv_license_CLI11 BSD-3-clause)
set(orv_license_nlohmann-json Expat)
function(orv_install_copyright dir component)
  cmake_parse_arguments(ARG "" "" "NOTICES" ${ARGN})
  set(ORVCSS_COPYRIGHT_THIRD_PARTY "")
  set(licenses)
  foreach(name IN LISTS ARG_NOTICES)
    string(APPEND ORVCSS_COPYRIGHT_THIRD_PARTY
           "\nFiles: third-party/${name}/*\nCopyright: see third-party/${name}.txt, the copyright file of the Debian "
           "package ${orv_notice_${name}}\nLicense: ${orv_license_${name}}\nComment: compiled into the binaries of "
           "this package; the full notice is third-party/${name}.txt beside this file.\n")
    list(APPEND licenses ${orv_license_${name}})
  endforeach()
  # The text of each licence other than the project's own, from the notice that names it.
  list(REMOVE_DUPLICATES licenses)
  list(REMOVE_ITEM licenses Expat)
  foreach(license IN LISTS licenses)
    foreach(name IN LISTS ARG_NOTICES)
      if(orv_license_${name} STREQUAL license AND NOT license_${license})
        file(READ /usr/share/doc/${orv_notice_${name}}/copyright notice)
        string(REGEX MATCH "\nLicense: ${license}\n( [^\n]*\n)+" license_${license} "${notice}")
        string(APPEND ORVCSS_COPYRIGHT_THIRD_PARTY "${license_${license}}")
      endif()
    endforeach()
    if(NOT license_${license})
      message(FATAL_ERROR "no notice gives the text of the licence ${license}")
    endif()
  endforeach()
  set(generated ${PROJECT_BINARY_DIR}/copyright/${component}/copyright)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/copyright.in ${generated} @ONLY)
  install(FILES ${generated} DESTINATION ${dir} COMPONENT ${component})
endfunction()

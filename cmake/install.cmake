# What `cmake --install` puts under the prefix, in three components that are also the three
# Debian packages (cmake/packaging.cmake): the library (runtime), what a host builds against
# (development) and the command-line tool (tool). Every path is relative to the prefix, so an
# installed tree can be moved anywhere.
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/notices.cmake)

set(orvcss_runtime_package liborvcss${PROJECT_VERSION_MAJOR})
set(orvcss_development_package liborvcss-dev)
set(orvcss_tool_package orvcss)
set(orvcss_host_runtime_package liborvcss-host${PROJECT_VERSION_MAJOR})
set(orvcss_host_development_package liborvcss-host-dev)

if(WIN32)
  # A host loads orvcss.dll at run time, and orvcss.exe loads it from its own directory; the
  # .def file is there to make an import library with the host's own tools.
  # The import libraries (NAME.dll.a) serve mingw hosts; the .def makes one with other tools.
  # The host library is a DLL with the C API of records.h and its own C and C++ runtimes, so
  # that a host of any toolchain can use it; a static library would tie it to mingw's.
  install(TARGETS orvcss orvcss_host RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime
          ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)
  install(FILES ${PROJECT_SOURCE_DIR}/include/orvcss/orvcss.h ${PROJECT_SOURCE_DIR}/include/orvcss/records.h
                ${ORVCSS_GENERATED_INCLUDE}/orvcss/version.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/orvcss
          COMPONENT development)
  install(FILES ${PROJECT_SOURCE_DIR}/src/filter/orvcss.def DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)
  if(TARGET orvcss_tool)
    install(TARGETS orvcss_tool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT tool)
  endif()
  # One folder for everything, as a Windows zip is unpacked.
  orv_install_notices(. runtime README LICENSE NOTICES mingw-w64 gcc-runtime)
  if(TARGET orvcss_tool)
    orv_install_notices(. tool NOTICES CLI11 nlohmann-json)
  endif()
  return()
endif()

install(TARGETS orvcss EXPORT orvcssTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT development
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/orvcss DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
        COMPONENT development PATTERN records.h EXCLUDE)
install(FILES ${ORVCSS_GENERATED_INCLUDE}/orvcss/version.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/orvcss
        COMPONENT development)
# The host library, its header and its CMake targets: two packages of their own.
install(TARGETS orvcss_host EXPORT orvcssHostTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT host-runtime NAMELINK_COMPONENT host-development
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES ${PROJECT_SOURCE_DIR}/include/orvcss/records.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/orvcss
        COMPONENT host-development)

set(cmake_package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/orvcss)
install(EXPORT orvcssTargets NAMESPACE orvcss:: DESTINATION ${cmake_package_dir} COMPONENT development)
install(EXPORT orvcssHostTargets NAMESPACE orvcss:: DESTINATION ${cmake_package_dir} COMPONENT host-development)
include(CMakePackageConfigHelpers)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/orvcssConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/orvcssConfig.cmake INSTALL_DESTINATION ${cmake_package_dir})
# The SONAME changes with the major version, and so does what a host may count on.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/orvcssConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/orvcssConfig.cmake ${PROJECT_BINARY_DIR}/orvcssConfigVersion.cmake
        DESTINATION ${cmake_package_dir} COMPONENT development)

# pkg-config finds the prefix from where the file lies (pcfiledir), not from where it was built.
set(pkgconfig_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH pkgconfig_to_prefix /${pkgconfig_dir} /)
string(REGEX REPLACE "/$" "" pkgconfig_to_prefix ${pkgconfig_to_prefix})
configure_file(${CMAKE_CURRENT_LIST_DIR}/orvcss.pc.in ${PROJECT_BINARY_DIR}/orvcss.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/orvcss.pc DESTINATION ${pkgconfig_dir} COMPONENT development)
configure_file(${CMAKE_CURRENT_LIST_DIR}/orvcss-host.pc.in ${PROJECT_BINARY_DIR}/orvcss-host.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/orvcss-host.pc DESTINATION ${pkgconfig_dir} COMPONENT host-development)

# Each package carries the licence in its own documentation folder, as Debian lays them out.
set(docdir ${CMAKE_INSTALL_DATAROOTDIR}/doc)
orv_install_notices(${docdir}/${orvcss_runtime_package} runtime README LICENSE)
orv_install_notices(${docdir}/${orvcss_development_package} development LICENSE)
orv_install_notices(${docdir}/${orvcss_host_runtime_package} host-runtime LICENSE)
orv_install_notices(${docdir}/${orvcss_host_development_package} host-development LICENSE)
foreach(component runtime development host-runtime host-development)
  string(REPLACE "-" "_" variable ${component})
  orv_install_copyright(${docdir}/${orvcss_${variable}_package} ${component})
endforeach()
if(TARGET orvcss_tool)
  # The installed tool finds the libraries beside it, under any prefix; from the Debian packages
  # the dynamic loader finds them in the system's library folder.
  if(NOT ORVCSS_DEBIAN)
    set_target_properties(orvcss_tool PROPERTIES INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")
  endif()
  install(TARGETS orvcss_tool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT tool)
  orv_install_notices(${docdir}/${orvcss_tool_package} tool LICENSE NOTICES CLI11 nlohmann-json)
  orv_install_copyright(${docdir}/${orvcss_tool_package} tool NOTICES CLI11 nlohmann-json)
  # The manual page, compressed as Debian keeps them (no time stamp: the same bytes each build).
  set(man_page ${PROJECT_BINARY_DIR}/man/orvcss.1.gz)
  add_custom_command(OUTPUT ${man_page} COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
                     COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/docs/orvcss.1 > ${man_page}
                     DEPENDS ${PROJECT_SOURCE_DIR}/docs/orvcss.1 VERBATIM)
  add_custom_target(orvcss_man_page ALL DEPENDS ${man_page})
  install(FILES ${man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT tool)
  # The example style sheets and the example host, as the tool's documentation.
  file(GLOB example_sheets CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/examples/*.css)
  install(FILES ${example_sheets} ${PROJECT_SOURCE_DIR}/tests/consumer/records_host.c
          DESTINATION ${docdir}/${orvcss_tool_package}/examples COMPONENT tool)
endif()

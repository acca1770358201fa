# CPack: natively a relocatable .tar.gz of the whole installation, or, configured with
# ORVCSS_DEBIAN (the debian preset), five Debian packages, one per install component; for
# Windows orvcss-<version>-win64.zip. The version is the project's.
set(CPACK_PACKAGE_NAME orvcss)
set(CPACK_PACKAGE_VENDOR "the orvcss authors")
set(CPACK_PACKAGE_CONTACT "the orvcss authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_PACKAGE_CHECKSUM SHA256)
set(CPACK_STRIP_FILES ON)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
elseif(NOT ORVCSS_DEBIAN)
  set(CPACK_GENERATOR TGZ)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENTS_ALL runtime development tool host-runtime host-development)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
  set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
  # The tool's liborvcss.so.0 is in the runtime package, not on the system.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR}/src)

  set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME ${orvcss_runtime_package})
  set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
  set(CPACK_COMPONENT_RUNTIME_DESCRIPTION
      "The filter's shared library: it imports CSS style sheets into a word\nprocessor's binary style records and exports the styles as CSS.")
  # The dynamic loader's cache is rebuilt by a trigger, as Debian asks of shared libraries.
  set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_LIST_DIR}/debian/triggers)

  set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME ${orvcss_development_package})
  set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
  set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION
      "The headers of the filter's exported functions and of the POSIX host layer,\nthe CMake package and the pkg-config file.")
  set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS runtime)

  set(CPACK_DEBIAN_TOOL_PACKAGE_NAME ${orvcss_tool_package})
  set(CPACK_DEBIAN_TOOL_PACKAGE_SECTION text)
  set(CPACK_COMPONENT_TOOL_DESCRIPTION
      "The command-line host: it imports style sheets, lists, packs and exports\nstyle records, and previews them as HTML.")
  set(CPACK_COMPONENT_TOOL_DEPENDS runtime host-runtime)

  set(CPACK_DEBIAN_HOST-RUNTIME_PACKAGE_NAME ${orvcss_host_runtime_package})
  set(CPACK_DEBIAN_HOST-RUNTIME_PACKAGE_SECTION libs)
  set(CPACK_COMPONENT_HOST-RUNTIME_DESCRIPTION
      "The host library: it reads the record blocks an import returns and builds\nthe document blocks an export reads.")
  set(CPACK_DEBIAN_HOST-RUNTIME_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_LIST_DIR}/debian/triggers)

  set(CPACK_DEBIAN_HOST-DEVELOPMENT_PACKAGE_NAME ${orvcss_host_development_package})
  set(CPACK_DEBIAN_HOST-DEVELOPMENT_PACKAGE_SECTION libdevel)
  set(CPACK_COMPONENT_HOST-DEVELOPMENT_DESCRIPTION
      "The host library's header (the block layouts, field by field), its CMake\ntarget and its pkg-config file.")
  set(CPACK_COMPONENT_HOST-DEVELOPMENT_DEPENDS host-runtime development)
endif()

include(CPack)

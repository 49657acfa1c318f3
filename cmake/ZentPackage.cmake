# Debian packages by `cpack -G DEB` in a build folder, one per install component:
#   libzentformats1      the shared libraries (the plug-in and the host stand-ins), versioned
#   libzentformats-dev   headers, the unversioned links, the CMake package, zentformats.pc
#   zent-alnconv         alnconv and its manual page
# scripts/test-install builds the example host from them.
set(CPACK_PACKAGE_NAME zentformats)
set(CPACK_PACKAGE_VENDOR "zent-formats developers")
set(CPACK_PACKAGE_CONTACT "zent-formats developers <zent-formats@localhost>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL Runtime Development Tools)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)

set(zent_runtime_package libzentformats${PROJECT_VERSION_MAJOR})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME ${zent_runtime_package})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_DEPENDS "libc6, libstdc++6, libgcc-s1")
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION
    "${PROJECT_DESCRIPTION}: the shared libraries\n The format plug-in and the host libraries it links against.")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libzentformats-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS
    "${zent_runtime_package} (= ${PROJECT_VERSION}), libboost-dev")
set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION
    "${PROJECT_DESCRIPTION}: development files\n Headers, CMake package and pkg-config file for hosts of the plug-in.")

set(CPACK_DEBIAN_TOOLS_PACKAGE_NAME zent-alnconv)
set(CPACK_DEBIAN_TOOLS_PACKAGE_DEPENDS
    "${zent_runtime_package} (= ${PROJECT_VERSION}), zlib1g, libbz2-1.0, liblzma5, libzstd1")
set(CPACK_COMPONENT_TOOLS_DESCRIPTION
    "${PROJECT_DESCRIPTION}: alnconv\n Converts alignments between MSF, NEXUS, PHYLIP, FASTA and relaxed PHYLIP.")

include(CPack)

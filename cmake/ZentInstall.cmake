# Installation: the plug-in, the host stand-ins it links against, their headers, a CMake
# package (find_package(ZentFormats)) and a pkg-config file; tools/ installs alnconv and its
# manual page. Each file belongs to one component, one Debian package each (cmake/ZentPackage.cmake):
# Runtime (the versioned shared libraries), Development (headers, the libraries' unversioned
# links, the CMake package, the pkg-config file) and Tools (alnconv).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(ZENT_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/ZentFormats)
# The plug-in's headers sit in a folder of their own so that "frame/..." stays unambiguous.
set(ZENT_HEADER_DIR ${CMAKE_INSTALL_INCLUDEDIR}/zentformats)

# The stand-ins of the host libraries, the sequence archive among them.
set(ZENT_HOST_LIBS VornCommon VornSeq VornModel ZentSal)

target_include_directories(zentformats PUBLIC $<INSTALL_INTERFACE:${ZENT_HEADER_DIR}>)
# Installed programs and libraries find their neighbours wherever the prefix is moved.
file(RELATIVE_PATH zent_bin_to_lib ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
set_target_properties(zentformats ${ZENT_HOST_LIBS} PROPERTIES INSTALL_RPATH "\$ORIGIN")
set_target_properties(alnconv PROPERTIES INSTALL_RPATH "\$ORIGIN/${zent_bin_to_lib}")

install(TARGETS zentformats ${ZENT_HOST_LIBS} EXPORT ZentFormatsTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Runtime
        NAMELINK_COMPONENT Development
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Runtime)

install(DIRECTORY ${PROJECT_SOURCE_DIR}/host/include/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
    COMPONENT Development FILES_MATCHING PATTERN "*.h")
# The exported headers: every frame/*ModelSource.h, the version, the clean-up hook, and
# nothing else of the plug-in.
file(GLOB zent_source_headers ${PROJECT_SOURCE_DIR}/frame/*ModelSource.h)
install(FILES ${PROJECT_SOURCE_DIR}/frame/Export.h ${PROJECT_SOURCE_DIR}/frame/Version.h
    ${PROJECT_SOURCE_DIR}/frame/UnfinishedSaves.h ${zent_source_headers}
    DESTINATION ${ZENT_HEADER_DIR}/frame COMPONENT Development)

install(EXPORT ZentFormatsTargets NAMESPACE ZentFormats:: DESTINATION ${ZENT_CMAKE_DIR}
    COMPONENT Development)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/ZentFormatsConfig.cmake.in
    ${PROJECT_BINARY_DIR}/ZentFormatsConfig.cmake
    INSTALL_DESTINATION ${ZENT_CMAKE_DIR})
# From 1.0 on, releases of one major version keep the interface and the ABI (README.md,
# "Versions and ABI").
write_basic_package_version_file(${PROJECT_BINARY_DIR}/ZentFormatsConfigVersion.cmake
    VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES
    ${PROJECT_BINARY_DIR}/ZentFormatsConfig.cmake
    ${PROJECT_BINARY_DIR}/ZentFormatsConfigVersion.cmake
    DESTINATION ${ZENT_CMAKE_DIR} COMPONENT Development)

include(${CMAKE_CURRENT_LIST_DIR}/ZentPkgConfig.cmake)

include(${CMAKE_CURRENT_LIST_DIR}/ZentPackage.cmake)

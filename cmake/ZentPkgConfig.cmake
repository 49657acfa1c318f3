# zentformats.pc. Its prefix is found from the file's own place, so the file stays right when
# the install prefix is chosen only at install time (cmake --install --prefix).
set(zent_pc_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH zent_pc_to_prefix ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
string(REGEX REPLACE "/$" "" zent_pc_to_prefix "${zent_pc_to_prefix}")
set(ZENT_PC_PREFIX "\${pcfiledir}/${zent_pc_to_prefix}")

# An install directory given as an absolute path stays as it is.
function(zent_pc_path out dir)
    if(IS_ABSOLUTE "${dir}")
        set(${out} "${dir}" PARENT_SCOPE)
    else()
        set(${out} "\${prefix}/${dir}" PARENT_SCOPE)
    endif()
endfunction()
zent_pc_path(ZENT_PC_LIBDIR ${CMAKE_INSTALL_LIBDIR})
zent_pc_path(ZENT_PC_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR})

# The host types appear in the plug-in's interface, so their libraries are linked by users
# too; the archive library is the plug-in's own business.
set(ZENT_PC_LIBS "-lzentformats -lVornModel -lVornSeq -lVornCommon")
set(ZENT_PC_LIBS_PRIVATE "-lZentSal")
# The host headers take boost::shared_ptr: Boost's headers, where the compiler does not find
# them by itself (Boost has no pkg-config file of its own).
set(ZENT_PC_BOOST_CFLAGS "")
foreach(dir ${Boost_INCLUDE_DIRS})
    if(NOT dir IN_LIST CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
        string(APPEND ZENT_PC_BOOST_CFLAGS " -I${dir}")
    endif()
endforeach()

configure_file(${CMAKE_CURRENT_LIST_DIR}/zentformats.pc.in ${PROJECT_BINARY_DIR}/zentformats.pc
    @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/zentformats.pc DESTINATION ${zent_pc_dir}
    COMPONENT Development)

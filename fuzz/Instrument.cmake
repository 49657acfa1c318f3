# A fuzz build compiles everything instrumented for libFuzzer's coverage and for the
# sanitizers, so the targets link the ordinary libraries of this build as they are.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "The fuzz targets need clang: configure with -DCMAKE_CXX_COMPILER=clang++")
endif()
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
    -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)
# The sanitizers' runtime comes with the programs; a shared library leaves those symbols to
# the program that loads it, so its own check for undefined symbols is lifted.
link_libraries("$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,SHARED_LIBRARY>:-Wl,-z,undefs>")

// The version a host sees three ways: the header's macros, the library's function, and the
// package's version that CMake and pkg-config carry (the build's project version).
#include "frame/Version.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Version, HeaderLibraryAndPackageAgree) {
    const std::string fromMacros = std::to_string(ZENT_FORMATS_VERSION_MAJOR) + "." +
                                   std::to_string(ZENT_FORMATS_VERSION_MINOR) + "." +
                                   std::to_string(ZENT_FORMATS_VERSION_PATCH);
    EXPECT_EQ(Zent::formatsVersion(), fromMacros);
    EXPECT_EQ(fromMacros, ZENT_PACKAGE_VERSION);
}

} // namespace

# The outside libraries. scripts/common.sh lists the Debian packages that hold them.

find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets PrintSupport)
find_package(SQLite3 REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(GSF REQUIRED IMPORTED_TARGET libgsf-1)
pkg_check_modules(MDB REQUIRED IMPORTED_TARGET libmdb)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)

if(VELUMO_TESTS)
    find_package(Qt6 REQUIRED COMPONENTS Test)
    # Qt defines each test's folders as macros, which would keep the tests from sharing precompiled headers.
    set_property(TARGET Qt6::Test PROPERTY INTERFACE_COMPILE_DEFINITIONS QT_TESTLIB_LIB)
    find_package(GTest REQUIRED)
    find_package(benchmark REQUIRED)
endif()

find_package(PkgConfig REQUIRED)

# Each becomes the target PkgConfig::<name>.
foreach(name IN ITEMS
        fmt sqlite3 pugixml re2 libcurl stb
        sdl2 SDL2_mixer SDL2_ttf glesv2 x11
        gmock gtest_main benchmark cpp-httplib)
    pkg_check_modules(${name} REQUIRED QUIET IMPORTED_TARGET ${name})
endforeach()

# Debian ships no pkg-config file for Recast.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
add_library(recast INTERFACE)
target_include_directories(recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(recast INTERFACE Recast Detour DetourCrowd)

# SDL2_mixer passes on its own dependencies' -D_XOPEN_SOURCE, which is older than the one C++ needs.
set_target_properties(PkgConfig::SDL2_mixer PROPERTIES INTERFACE_COMPILE_OPTIONS "")

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    message(FATAL_ERROR "g++ 12 destroys a lambda's captures twice inside co_await. Use clang 19: cmake --preset release")
endif()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

add_compile_options(
    -Wall -Wextra -Werror
    -Wno-unused-parameter           # hooks name their parameters even where the default ignores them
    -Wno-missing-field-initializers # option structs are filled in part, by designated initializers
    -Wno-deprecated-declarations    # Debian 12's std::stable_sort trips over one in its own library
    -ffp-contract=off               # prices and rewards depend on exact 32-bit steps
    -pthread)
add_link_options(-pthread)

add_compile_definitions(GLM_FORCE_CTOR_INIT=) # a fresh vector is zero, a fresh rotation the identity

# Precompiled headers without a timestamp, so that ccache can reuse what they produce (the presets also give it the
# sloppiness that it needs for them).
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
endif()

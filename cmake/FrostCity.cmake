# Shared build settings: warnings, sanitizers and the one-library-per-folder helper.

set(FC_ASSET_DIR "${CMAKE_SOURCE_DIR}/assets" CACHE PATH "Folder of scene, template and level files")

add_library(fc_options INTERFACE)
target_compile_options(fc_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
    -Wold-style-cast -Wcast-align -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough)
if(FC_WERROR)
    target_compile_options(fc_options INTERFACE -Werror)
endif()
# GCC 12 reports false -Wrestrict overlaps inside std::string at -O2 and above (fixed in 13).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(fc_options INTERFACE -Wno-restrict)
endif()
if(FC_SANITIZE)
    target_compile_options(fc_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
        -fno-sanitize-recover=undefined)
    target_link_options(fc_options INTERFACE -fsanitize=address,undefined)
endif()
# Coverage feedback for libFuzzer in every library; only the fuzz targets link the fuzzer.
# Clang 14's check of indirect call types (-fsanitize=function, part of "undefined") cannot
# assemble some of the game's code ("cannot represent a difference across sections").
if(FC_FUZZ)
    target_compile_options(fc_options INTERFACE -fsanitize=fuzzer-no-link -fno-sanitize=function)
endif()
target_include_directories(fc_options INTERFACE "${CMAKE_SOURCE_DIR}/src")

# fc_library(NAME SOURCES... [DEPS targets...]): one static library for one source folder.
function(fc_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_link_libraries(${name} PUBLIC fc_options ${ARG_DEPS})
    # Merged files share one scope: file-local helpers need distinct names, or the file opts
    # out with SKIP_UNITY_BUILD_INCLUSION.
    set_target_properties(${name} PROPERTIES UNITY_BUILD ${FC_UNITY} UNITY_BUILD_BATCH_SIZE 8)
endfunction()

# Standard and third-party headers that nearly every file parses. The test programs and the
# header check compile them once, as a precompiled header, instead of once per file.
set(FC_COMMON_HEADERS <algorithm> <array> <cstdint> <filesystem> <functional> <map> <memory>
    <optional> <set> <span> <string> <string_view> <unordered_map> <variant> <vector>
    <nlohmann/json.hpp> <glm/glm.hpp> <glm/gtc/quaternion.hpp>)

# fc_test(NAME SOURCES... DEPS targets...): a GoogleTest program registered with CTest.
function(fc_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE fc_options ${ARG_DEPS} GTest::gtest GTest::gtest_main)
    # SDL's flags define _REENTRANT in some programs; the shared precompiled header needs it in all.
    target_compile_definitions(${name} PRIVATE _REENTRANT)
    target_precompile_headers(${name} REUSE_FROM fc_test_pch)
    target_compile_definitions(${name} PRIVATE FC_TEST_ASSET_DIR="${FC_ASSET_DIR}"
        FC_TEST_FIXTURE_DIR="${CMAKE_CURRENT_SOURCE_DIR}" FC_TEST_SOURCE_DIR="${CMAKE_SOURCE_DIR}/src")
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()

# Libraries built by the project's CMake from Debian source packages (scripts/setup.sh fetches
# them with scripts/fetch-deps.sh):
# Recast/Detour/DetourCrowd for every build, so the desktop and the browser game share one
# version; SDL2 and Bullet for the browser build, which has no system libraries to link.
# Their own warnings are theirs: they compile without fc_options and their headers are SYSTEM.

set(FC_DEPS_DIR "${CMAKE_SOURCE_DIR}/build/deps" CACHE PATH "Folder of the unpacked source packages")

# The sources are fetched by scripts/setup.sh, never at configure time; a missing one stops
# here with the command that fetches it.
function(fc_require_deps)
    foreach(name ${ARGN})
        if(NOT EXISTS "${FC_DEPS_DIR}/${name}/.fc-version")
            message(FATAL_ERROR "The source of ${name} is not in ${FC_DEPS_DIR}: run scripts/setup.sh "
                "(it fetches the Debian source packages the build compiles)")
        endif()
    endforeach()
endfunction()

# fc_third_party(NAME INCLUDES dirs... SOURCES files... [DEFINES defs...])
function(fc_third_party name)
    cmake_parse_arguments(ARG "" "" "INCLUDES;SOURCES;DEFINES" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} SYSTEM PUBLIC ${ARG_INCLUDES})
    target_compile_definitions(${name} PUBLIC ${ARG_DEFINES})
    set_target_properties(${name} PROPERTIES UNITY_BUILD OFF POSITION_INDEPENDENT_CODE ON)
    target_compile_options(${name} PRIVATE -w)
endfunction()

# Recast/Detour: the game includes <recastnavigation/X.h>, as Debian installs them.
fc_require_deps(recastnavigation)
set(_rc "${FC_DEPS_DIR}/recastnavigation")
set(_rc_include "${CMAKE_BINARY_DIR}/deps-include")
foreach(part Recast Detour DetourCrowd)
    file(GLOB _headers "${_rc}/${part}/Include/*.h")
    file(COPY ${_headers} DESTINATION "${_rc_include}/recastnavigation")
    file(GLOB _sources "${_rc}/${part}/Source/*.cpp")
    fc_third_party(${part} INCLUDES "${_rc_include}" "${_rc_include}/recastnavigation"
        SOURCES ${_sources})
endforeach()
target_link_libraries(Detour PUBLIC Recast)
target_link_libraries(DetourCrowd PUBLIC Detour)

if(FC_WEB)
    fc_require_deps(bullet libsdl2)

    # Bullet's three libraries from its own merged sources; single precision as Debian's.
    set(_bt "${FC_DEPS_DIR}/bullet/src")
    foreach(part LinearMath BulletCollision BulletDynamics)
        fc_third_party(${part} INCLUDES "${_bt}" SOURCES "${_bt}/bt${part}All.cpp")
    endforeach()
    target_link_libraries(BulletCollision PUBLIC LinearMath)
    target_link_libraries(BulletDynamics PUBLIC BulletCollision)
    set(BULLET_LIBRARIES BulletDynamics BulletCollision LinearMath)
    set(BULLET_INCLUDE_DIRS "${_bt}")

    # SDL2's emscripten backend: its file list compiled directly (its own CMake takes minutes).
    set(_sdl "${FC_DEPS_DIR}/libsdl2/src")
    set(_sdl_globs "*.c" atomic/*.c audio/*.c audio/disk/*.c audio/dummy/*.c audio/emscripten/*.c
        cpuinfo/*.c dynapi/*.c events/*.c file/*.c filesystem/emscripten/*.c haptic/*.c
        haptic/dummy/*.c joystick/*.c joystick/emscripten/*.c joystick/virtual/*.c libm/*.c
        loadso/dlopen/*.c locale/*.c locale/emscripten/*.c misc/*.c misc/emscripten/*.c
        power/*.c power/emscripten/*.c render/*.c render/software/*.c render/opengles2/*.c
        sensor/*.c sensor/dummy/*.c stdlib/*.c thread/*.c thread/generic/*.c timer/*.c
        timer/unix/*.c video/*.c video/emscripten/*.c video/yuv2rgb/*.c)
    set(_sdl_sources "")
    foreach(g ${_sdl_globs})
        file(GLOB _found "${_sdl}/${g}")
        list(APPEND _sdl_sources ${_found})
    endforeach()
    # The game includes <SDL2/SDL.h>: a folder of that name points at SDL's headers.
    file(GLOB _sdl_headers "${FC_DEPS_DIR}/libsdl2/include/*.h")
    file(COPY ${_sdl_headers} DESTINATION "${_rc_include}/SDL2")
    fc_third_party(SDL2 INCLUDES "${_rc_include}" "${_rc_include}/SDL2" SOURCES ${_sdl_sources})
    target_include_directories(SDL2 PRIVATE "${_sdl}")

    # glm, nlohmann-json and stb are Debian's -dev packages: header-only, so their folders
    # are shared with the emscripten compiler (not the whole /usr/include, whose libc is not its).
    foreach(h nlohmann glm stb)
        if(NOT EXISTS "${_rc_include}/${h}")
            file(CREATE_LINK "/usr/include/${h}" "${_rc_include}/${h}" SYMBOLIC)
        endif()
    endforeach()
    add_library(fc_web_headers INTERFACE)
    target_include_directories(fc_web_headers SYSTEM INTERFACE "${_rc_include}"
        "${CMAKE_SOURCE_DIR}/cmake/web")
    target_compile_options(fc_options INTERFACE
        "SHELL:-include ${CMAKE_SOURCE_DIR}/cmake/web/fc_charconv.h"
        -Wno-deprecated-experimental-coroutine)
    add_library(nlohmann_json::nlohmann_json ALIAS fc_web_headers)
    add_library(glm::glm ALIAS fc_web_headers)
    # OpenAL is emscripten's own (Web Audio underneath).
    add_library(fc_web_openal INTERFACE)
    target_link_libraries(fc_web_openal INTERFACE openal)
    add_library(OpenAL::OpenAL ALIAS fc_web_openal)
endif()

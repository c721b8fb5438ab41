# The libraries of the browser build: SDL2, Bullet, ogg/vorbis, FreeType and SQLite as
# scripts/web-deps builds them with emscripten into PETRUN_WEB_PREFIX, and the header-only
# libraries from the same Debian -dev packages the desktop build uses. No emscripten ports: they
# only download.
set(PETRUN_WEB_PREFIX "" CACHE PATH "Install prefix of the emscripten-built libraries (scripts/web-deps)")
if(NOT EXISTS "${PETRUN_WEB_PREFIX}/include/SDL2/SDL.h")
  message(FATAL_ERROR "PETRUN_WEB_PREFIX must name the prefix that scripts/web-deps printed")
endif()

# The readers of JSON and glTF throw.
add_compile_options(-fexceptions)
# Clang 14 warns that its experimental coroutines go away in 15; they are what libc++ 13 has.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

# /usr/include holds the desktop's C library too: the browser build sees only the header-only
# libraries, through a folder of links to them.
set(system_headers ${CMAKE_BINARY_DIR}/header-only)
file(MAKE_DIRECTORY ${system_headers})
foreach(entry nlohmann glm fmt stb tiny_gltf.h)
  if(NOT EXISTS /usr/include/${entry})
    message(FATAL_ERROR "/usr/include/${entry} is missing (scripts/setup installs it)")
  endif()
  file(CREATE_LINK /usr/include/${entry} ${system_headers}/${entry} SYMBOLIC)
endforeach()

function(web_header_library name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} SYSTEM INTERFACE ${ARGN})
endfunction()
function(web_static_library name file)
  set(archive ${PETRUN_WEB_PREFIX}/lib/lib${file}.a)
  if(NOT EXISTS ${archive})
    message(FATAL_ERROR "${archive} is missing: run scripts/web-deps")
  endif()
  add_library(${name} STATIC IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION ${archive})
  target_include_directories(${name} SYSTEM INTERFACE ${ARGN})
endfunction()

# No threads in the browser build: the page then runs on any static file host.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

web_header_library(nlohmann_json::nlohmann_json ${system_headers})
web_header_library(glm::glm ${system_headers})
web_header_library(fmt::fmt ${system_headers})
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY)
web_header_library(PkgConfig::STB ${system_headers}/stb)

# The implementations of the single-header libraries, which the desktop links from Debian's builds.
set(impl ${CMAKE_BINARY_DIR}/header-only-impl/HeaderOnlyImpl.cpp)
file(WRITE ${impl}.in "#define STB_IMAGE_IMPLEMENTATION\n#define STB_IMAGE_WRITE_IMPLEMENTATION\n"
  "#define TINYGLTF_IMPLEMENTATION\n#include <tiny_gltf.h>\n")
configure_file(${impl}.in ${impl} COPYONLY)
add_library(header_only_impl STATIC ${impl})
target_include_directories(header_only_impl SYSTEM PRIVATE ${system_headers} ${system_headers}/stb)
target_compile_options(header_only_impl PRIVATE -w)
web_header_library(TinyGLTF::TinyGLTF ${system_headers} ${system_headers}/stb)
target_link_libraries(TinyGLTF::TinyGLTF INTERFACE header_only_impl)

web_static_library(SDL2::SDL2 SDL2 ${PETRUN_WEB_PREFIX}/include ${PETRUN_WEB_PREFIX}/include/SDL2)
web_static_library(SQLite::SQLite3 sqlite3 ${PETRUN_WEB_PREFIX}/include)
web_static_library(Freetype::Freetype freetype ${PETRUN_WEB_PREFIX}/include/freetype2)
web_static_library(web_ogg ogg ${PETRUN_WEB_PREFIX}/include)
web_static_library(web_vorbis vorbis ${PETRUN_WEB_PREFIX}/include)
web_static_library(PkgConfig::VORBISFILE vorbisfile ${PETRUN_WEB_PREFIX}/include)
target_link_libraries(PkgConfig::VORBISFILE INTERFACE web_vorbis web_ogg)
web_static_library(BulletDynamics BulletDynamics)
web_static_library(BulletCollision BulletCollision)
web_static_library(LinearMath LinearMath)
set(BULLET_INCLUDE_DIRS ${PETRUN_WEB_PREFIX}/include/bullet)
set(BULLET_CFLAGS_OTHER "")
# WebGL2 comes with the emscripten link (see the petrun target).
add_library(PkgConfig::EPOXY INTERFACE IMPORTED GLOBAL)

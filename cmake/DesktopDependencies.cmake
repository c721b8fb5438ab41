# The libraries of the desktop build, as Debian's -dev packages install them.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(glm REQUIRED)
find_package(fmt REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(SDL2 REQUIRED)
find_package(Freetype REQUIRED)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)
find_package(TinyGLTF REQUIRED)  # Debian builds it as a shared library
pkg_check_modules(BULLET REQUIRED bullet)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)

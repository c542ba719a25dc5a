# Compiler launcher and linker: ccache when present, mold when present.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_CXX_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
endif()

find_program(MOLD_PROGRAM mold)
if(MOLD_PROGRAM)
  add_link_options("-fuse-ld=mold")
endif()

add_compile_options(-Wall -Wextra -Wno-unused-parameter)
# Qt 6.4 and nlohmann emit these under GCC 12 in headers we do not own.
add_compile_options(-Wno-deprecated-declarations)

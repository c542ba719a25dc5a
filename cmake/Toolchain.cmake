# Compiler launcher and linker: ccache when present, mold when present.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_CXX_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
endif()

find_program(MOLD_PROGRAM mold)
if(MOLD_PROGRAM)
  add_link_options("-fuse-ld=mold")
endif()
# Every program links the static core with its line tables; packed, a CI clone's two build
# folders stay within the machine's disk.
add_link_options("-Wl,--compress-debug-sections=zlib")

add_compile_options(-Wall -Wextra -Wno-unused-parameter)
# Qt 6.4 and nlohmann emit these under GCC 12 in headers we do not own.
add_compile_options(-Wno-deprecated-declarations)

# The sanitizer build (its own folder, see scripts/test_sanitize.sh): AddressSanitizer and
# UndefinedBehaviorSanitizer; the first undefined-behaviour report ends the program, so it fails
# the test that caused it.
option(KORVESSA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(KORVESSA_SANITIZE)
  set(KORVESSA_SANITIZER_FLAGS
    -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer)
  # Instrumented code costs about three times its plain compile at -O1 and half that at -O0; a
  # machine with few cores takes -O0 (scripts/test_sanitize.sh).
  set(KORVESSA_SANITIZE_OPTIMIZE "-O1" CACHE STRING "Optimisation of the sanitizer build")
  add_compile_options(${KORVESSA_SANITIZER_FLAGS} ${KORVESSA_SANITIZE_OPTIMIZE})
  add_link_options(${KORVESSA_SANITIZER_FLAGS})
  set(KORVESSA_SANITIZER_ENVIRONMENT
    "ASAN_OPTIONS=detect_leaks=0:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endif()

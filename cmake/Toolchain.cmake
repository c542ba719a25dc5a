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
# GCC collects its garbage each time its heap grows past 128 MB; a test or screen unit allocates
# over 2 GB, so with memory to spare a compile job lets its heap grow larger first, about a
# seventh less CPU on the large units (scripts/env.sh sets it where each job has 4 GB or more).
set(KORVESSA_COMPILER_HEAP_MB "0" CACHE STRING "GCC's heap before its first garbage collection, in MB (0: GCC's own)")
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND KORVESSA_COMPILER_HEAP_MB GREATER 0)
  math(EXPR korvessa_heap_kb "${KORVESSA_COMPILER_HEAP_MB} * 1024")
  add_compile_options("--param=ggc-min-heapsize=${korvessa_heap_kb}")
endif()
# The warnings turned off, each for a false alarm of the compiler (GCC 12), not of the code:
# - deprecated-declarations: Qt 6.4 and nlohmann emit these in headers we do not own;
# - subobject-linkage: every coroutine frame that holds a type of an anonymous namespace;
# - maybe-uninitialized: a copy, move or compare of an empty std::optional (GCC bug 80635), nearly
#   every one inside Qt's and the standard library's headers;
# - missing-field-initializers: an aggregate initialised by the members it names, the rest left
#   to their defaults, which C++ defines (value-initialised) and the records rely on.
add_compile_options(-Wno-deprecated-declarations -Wno-subobject-linkage -Wno-maybe-uninitialized
  -Wno-missing-field-initializers)
# GoogleTest's assertion macros end in an if-else of their own (its ambiguous-else blocker), which
# GCC 12 takes for a dangling else under an unbraced if: off for the test code alone
# (tests/CMakeLists.txt).
set(KORVESSA_TEST_CODE_WARNINGS -Wno-dangling-else)
# Warnings as errors: on in CI (.ci/run), off by default so a newer compiler's new warning does
# not stop a user's own build. Not in instrumented code: GCC's manual warns that the sanitizers
# raise the rate of false alarms and advises against -Werror with them; its code is the everyday
# build's, which is held to no warnings.
option(KORVESSA_WERROR "Treat compiler warnings as errors (not in instrumented code)" OFF)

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
  # Empty: every file is instrumented. Otherwise the src/ folders whose files are (a list), and the
  # rest of the core and the test code are compiled plain, by the everyday build's own commands,
  # so the compiler cache the everyday build filled gives them; the runtime still watches every
  # allocation. A small machine's pass instruments the record kit and the money code so.
  set(KORVESSA_SANITIZE_CORE "" CACHE STRING "src/ folders or files instrumented (a list); empty: every file")
  if(NOT KORVESSA_SANITIZE_CORE)
    add_compile_options(${KORVESSA_SANITIZER_FLAGS} ${KORVESSA_SANITIZE_OPTIMIZE})
  endif()
  add_link_options(${KORVESSA_SANITIZER_FLAGS})
  # The plain files of a pass that instruments part of the core keep the everyday build's setting,
  # so their commands are its commands (and the compiler cache gives them); the instrumented
  # files turn errors off (korvessa_sanitize_folders).
  if(NOT KORVESSA_SANITIZE_CORE)
    set(KORVESSA_WERROR OFF)
  endif()
  set(KORVESSA_SANITIZER_ENVIRONMENT
    "ASAN_OPTIONS=detect_leaks=0:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endif()

# The files that include simdjson: one setting for the read and for the benchmarks' walk, so a
# ratio of the two compares like with like. Without NDEBUG simdjson asserts its invariants and
# runs its development checks, which cost On Demand about half its speed: they stay on only in
# the sanitized build, which is there to find faults. These files skip the precompiled header,
# which was built without NDEBUG. SIMDJSON_THREADS_ENABLED changes the parser's layout.
function(korvessa_simdjson_sources)
  if(KORVESSA_SANITIZE)
    set(checks SIMDJSON_DEVELOPMENT_CHECKS=1)
  else()
    set(checks NDEBUG SIMDJSON_DEVELOPMENT_CHECKS=0)
  endif()
  set_property(SOURCE ${ARGN} APPEND PROPERTY COMPILE_DEFINITIONS SIMDJSON_THREADS_ENABLED=1 ${checks})
  # The sign-in's configuration read is nearly all simdjson and the record kit: the everyday
  # build compiles it optimised as a release would.
  set_property(SOURCE ${ARGN} APPEND PROPERTY COMPILE_OPTIONS $<$<CONFIG:Check>:-O2>)
  set_property(SOURCE ${ARGN} PROPERTY SKIP_PRECOMPILE_HEADERS ON)
endfunction()

set(CMAKE_COMPILE_WARNING_AS_ERROR ${KORVESSA_WERROR})

# The .cpp files of a target, as absolute paths.
function(korvessa_cpp_sources target out)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(found "")
  foreach(file ${sources})
    if(NOT file MATCHES "\\.cpp$")
      continue()
    endif()
    if(NOT IS_ABSOLUTE ${file})
      set(file ${source_dir}/${file})
    endif()
    list(APPEND found ${file})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Instruments the files of a target that lie in one of the given src/ folders or are one of its
# files (a unity batch when
# any of its files does), for a pass that checks only those (KORVESSA_SANITIZE_CORE).
function(korvessa_sanitize_folders target folders)
  get_target_property(source_dir ${target} SOURCE_DIR)
  korvessa_cpp_sources(${target} sources)
  foreach(file ${sources})
    get_source_file_property(header_only ${file} HEADER_FILE_ONLY)
    if(header_only)
      continue()
    endif()
    if(file MATCHES "/unity_${target}/")
      file(STRINGS ${file} names REGEX "^#include \"")
      list(TRANSFORM names REPLACE "^#include \"(.*)\"$" "\\1")
    else()
      file(RELATIVE_PATH names ${source_dir} ${file})
    endif()
    set(checked OFF)
    foreach(name ${names})
      foreach(folder ${folders})
        if(name MATCHES "^${folder}(/|$)")
          set(checked ON)
        endif()
      endforeach()
    endforeach()
    if(checked)
      # The pass's optimisation first: a file with a level of its own keeps it. The target's
      # precompiled header is the plain files' (so theirs are the everyday build's commands), which
      # an instrumented file cannot load: it reads the header's text instead, and says nothing.
      get_source_file_property(own ${file} COMPILE_OPTIONS)
      if(NOT own)
        set(own "")
      endif()
      set_property(SOURCE ${file} PROPERTY COMPILE_OPTIONS
        ${KORVESSA_SANITIZE_OPTIMIZE} ${own} ${KORVESSA_SANITIZER_FLAGS} -Wno-invalid-pch -Wno-error)
    endif()
  endforeach()
endfunction()

# Qt Test gives every file that links it the absolute build and source folders (for QFINDTESTDATA,
# which nothing here uses), so a clone in another folder missed the compiler cache for all the
# test code and the benchmarks that drive widgets. Only its library define is kept.
macro(korvessa_path_free_qt_test)
  if(TARGET Qt6::Test)
    set_property(TARGET Qt6::Test PROPERTY INTERFACE_COMPILE_DEFINITIONS QT_TESTLIB_LIB)
  endif()
endmacro()

# The code the start, the demo sign-in and the home page run, laid out together in the programs:
# the kernel maps a program's code by the pages a run touches (and 64 KiB around each), so code
# spread over the whole binary made most of it resident. The core and the screens are compiled a
# function to a section, and the programs are linked with the functions of cmake/code_order.txt
# first (scripts/code_order.py writes it from a run). A name the list holds that the program no
# longer has is skipped, so a stale list only lays out less.
option(KORVESSA_CODE_ORDER "Lay out the code of the start together in the programs" ON)
set(KORVESSA_CODE_ORDER_FILE "${PROJECT_SOURCE_DIR}/cmake/code_order.txt")
# lld 16 where it is installed: it also packs the relative relocations (glibc 2.36 reads them), a
# position-independent program's 80,000 of them otherwise 1.9 MB of its file read at every start.
find_program(KORVESSA_LLD ld.lld PATHS /usr/lib/llvm-16/bin NO_DEFAULT_PATH)
if(NOT KORVESSA_LLD)
  find_program(KORVESSA_LLD ld.lld)
endif()
set(KORVESSA_LLD_PACKS_RELOCATIONS OFF)
if(KORVESSA_LLD)
  execute_process(COMMAND ${KORVESSA_LLD} --version OUTPUT_VARIABLE lld_version ERROR_QUIET)
  if(lld_version MATCHES "LLD ([0-9]+)" AND CMAKE_MATCH_1 GREATER_EQUAL 15)
    set(KORVESSA_LLD_PACKS_RELOCATIONS ON)
  endif()
endif()
# mold (the usual linker here) takes no list of functions; lld does.
if(KORVESSA_CODE_ORDER AND KORVESSA_LLD AND NOT KORVESSA_SANITIZE)
  set(KORVESSA_CODE_ORDER_ON ON)
else()
  set(KORVESSA_CODE_ORDER_ON OFF)
endif()

# Compiles a library's functions each in a section of its own, so the link can place them.
# The sanitizer build compiles so too, though it links no order: its plain files then have the
# everyday build's commands, and the compiler cache.
function(korvessa_code_sections target)
  if(KORVESSA_CODE_ORDER AND KORVESSA_LLD)
    target_compile_options(${target} PRIVATE -ffunction-sections)
  endif()
endfunction()

# Links a program with the listed functions first and the sections nothing reaches left out.
function(korvessa_code_order target)
  if(NOT KORVESSA_CODE_ORDER_ON)
    return()
  endif()
  # -B: the compiler takes the ld.lld found above, not the first on the path.
  get_filename_component(lld_dir ${KORVESSA_LLD} DIRECTORY)
  target_link_options(${target} PRIVATE -fuse-ld=lld -B${lld_dir}/
    "LINKER:--symbol-ordering-file=${KORVESSA_CODE_ORDER_FILE}" "LINKER:--no-warn-symbol-ordering"
    "LINKER:--gc-sections")
  if(KORVESSA_LLD_PACKS_RELOCATIONS)
    target_link_options(${target} PRIVATE "LINKER:-z,pack-relative-relocs")
  endif()
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${KORVESSA_CODE_ORDER_FILE})
endfunction()

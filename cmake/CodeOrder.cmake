# The code the start, the demo sign-in and the home page run, laid out together in the programs:
# the kernel maps a program's code by the pages a run touches (and 64 KiB around each), so code
# spread over the whole binary made most of it resident. The core and the screens are compiled a
# function to a section, and the programs are linked with the functions of cmake/code_order.txt
# first (scripts/code_order.py writes it from a run). A name the list holds that the program no
# longer has is skipped, so a stale list only lays out less.
option(KORVESSA_CODE_ORDER "Lay out the code of the start together in the programs" ON)
set(KORVESSA_CODE_ORDER_FILE "${PROJECT_SOURCE_DIR}/cmake/code_order.txt")
find_program(KORVESSA_LLD ld.lld)
# mold (the usual linker here) takes no list of functions; lld does.
if(KORVESSA_CODE_ORDER AND KORVESSA_LLD AND NOT KORVESSA_SANITIZE)
  set(KORVESSA_CODE_ORDER_ON ON)
else()
  set(KORVESSA_CODE_ORDER_ON OFF)
endif()

# Compiles a library's functions each in a section of its own, so the link can place them.
function(korvessa_code_sections target)
  if(KORVESSA_CODE_ORDER_ON)
    target_compile_options(${target} PRIVATE -ffunction-sections)
  endif()
endfunction()

# Links a program with the listed functions first and the sections nothing reaches left out.
function(korvessa_code_order target)
  if(NOT KORVESSA_CODE_ORDER_ON)
    return()
  endif()
  target_link_options(${target} PRIVATE -fuse-ld=lld
    "LINKER:--symbol-ordering-file=${KORVESSA_CODE_ORDER_FILE}" "LINKER:--no-warn-symbol-ordering"
    "LINKER:--gc-sections")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${KORVESSA_CODE_ORDER_FILE})
endfunction()

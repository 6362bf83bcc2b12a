# The programs of the suite are installed together in one folder outside PATH, so that a
# program's name (MENU) never shadows a user's commands and chaining finds its peers beside it.
set(KALDEX_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/kaldex)

# The programs hand over to one another by starting a new process, so a chain of four pays
# four start-ups: linked statically they need no dynamic loader, no relocation of the C++
# runtime's symbols and no shared libraries mapped. Everything is linked in where the system
# has the static C library, else at least the C++ runtime; the sanitizer builds keep the
# ordinary linking their runtimes need.
include(CheckCXXSourceCompiles)
set(KALDEX_QUICK_START_LINK "")
if(NOT KALDEX_SANITIZE)
  foreach(candidate "-static" "-static-libstdc++;-static-libgcc")
    set(CMAKE_REQUIRED_LINK_OPTIONS ${candidate})
    unset(kaldex_links_statically CACHE)
    check_cxx_source_compiles("#include <string>\nint main() { return std::string(\"x\").size() == 1 ? 0 : 1; }"
                              kaldex_links_statically)
    unset(CMAKE_REQUIRED_LINK_OPTIONS)
    if(kaldex_links_statically)
      set(KALDEX_QUICK_START_LINK ${candidate})
      break()
    endif()
  endforeach()
endif()

# kaldex_quick_start(NAME): links an executable for a quick start (see above).
function(kaldex_quick_start name)
  target_link_options(${name} PRIVATE ${KALDEX_QUICK_START_LINK})
endfunction()

# kaldex_suite_program(NAME): installs an executable target with the programs and adds it to
# the list of the suite's programs (global property KALDEX_PROGRAMS) that the kaldex command
# knows and the end-to-end tests build first; it is linked for a quick start.
function(kaldex_suite_program name)
  kaldex_quick_start(${name})
  install(TARGETS ${name} RUNTIME DESTINATION ${KALDEX_PROGRAM_DIR})
  set_property(GLOBAL APPEND PROPERTY KALDEX_PROGRAMS ${name})
endfunction()

# kaldex_program(NAME LIBRARY): a program whose main is NAME_main.cpp in the current folder,
# linked against the folder's own LIBRARY and the foundation.
function(kaldex_program name lib)
  add_executable(${name} ${name}_main.cpp)
  target_link_libraries(${name} PRIVATE ${lib} kaldex_common)
  kaldex_suite_program(${name})
endfunction()

# kaldex_test(NAME SOURCES... [LIBS libs...] [PROGRAMS programs...] [TIMEOUT seconds]
#             [DISCOVER prefix]): a GoogleTest executable registered with CTest. PROGRAMS are
# built before it (the programs it starts; ALL for every program of the suite); a test with
# programs is labelled "suite", one without "unit" (ctest -L unit runs the quick ones). With DISCOVER,
# each test case becomes a CTest test of its own, named with the prefix, so that CTest runs
# them side by side. Does nothing when tests are not built.
function(kaldex_test name)
  if(NOT BUILD_TESTING)
    return()
  endif()
  cmake_parse_arguments(T "" "TIMEOUT;DISCOVER" "SOURCES;LIBS;PROGRAMS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} kaldex_common kaldex_testkit GTest::gtest
                        GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE KALDEX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  if("ALL" IN_LIST T_PROGRAMS)
    get_property(all GLOBAL PROPERTY KALDEX_PROGRAMS)
    list(REMOVE_ITEM T_PROGRAMS ALL)
    list(APPEND T_PROGRAMS ${all})
  endif()
  if(T_PROGRAMS)
    add_dependencies(${name} ${T_PROGRAMS})
  endif()
  set(properties ENVIRONMENT "KALDEX_BIN=${CMAKE_BINARY_DIR}/bin" LABELS unit)
  if(T_PROGRAMS)
    set(properties ENVIRONMENT "KALDEX_BIN=${CMAKE_BINARY_DIR}/bin" LABELS suite)
  endif()
  if(T_TIMEOUT)
    list(APPEND properties TIMEOUT ${T_TIMEOUT})
  endif()
  if(T_DISCOVER)
    include(GoogleTest)
    gtest_discover_tests(${name} TEST_PREFIX "${T_DISCOVER}" DISCOVERY_MODE PRE_TEST
                         PROPERTIES ${properties})
  else()
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ${properties})
  endif()
endfunction()

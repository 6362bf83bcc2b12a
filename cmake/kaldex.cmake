# The programs of the suite are installed together in one folder outside PATH, so that a
# program's name (MENU) never shadows a user's commands and chaining finds its peers beside it.
set(KALDEX_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/kaldex)

# The programs hand over to one another by starting a new process, so a chain of four pays
# four start-ups: linked statically they need no dynamic loader, no relocation of the C++
# runtime's symbols and no shared libraries mapped. Everything is linked in where the system
# has the static C library and the program uses no library that exists only as a shared one
# (a library found as .so, e.g. in a build folder configured before its .a was preferred);
# else at least the C++ runtime. The sanitizer builds keep the ordinary linking their runtimes
# need.
include(CheckCXXSourceCompiles)
set(KALDEX_STATIC_LINK "")
set(KALDEX_RUNTIME_LINK "")
if(NOT KALDEX_SANITIZE)
  foreach(candidate "-static" "-static-libstdc++;-static-libgcc")
    set(CMAKE_REQUIRED_LINK_OPTIONS ${candidate})
    unset(kaldex_links_statically CACHE)
    check_cxx_source_compiles("#include <string>\nint main() { return std::string(\"x\").size() == 1 ? 0 : 1; }"
                              kaldex_links_statically)
    unset(CMAKE_REQUIRED_LINK_OPTIONS)
    if(kaldex_links_statically AND candidate STREQUAL "-static")
      set(KALDEX_STATIC_LINK ${candidate})
    elseif(kaldex_links_statically)
      set(KALDEX_RUNTIME_LINK ${candidate})
    endif()
  endforeach()
endif()

# kaldex_uses_shared_library(TARGET RESULT): RESULT is TRUE when TARGET links, directly or
# through its libraries, a shared library (a .so file or a shared or imported shared target).
function(kaldex_uses_shared_library target result)
  set(pending ${target})
  set(seen "")
  set(found FALSE)
  while(pending AND NOT found)
    list(POP_FRONT pending item)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
    if(item IN_LIST seen OR item MATCHES "^\\$<" OR item MATCHES "^-")
      continue()
    endif()
    list(APPEND seen ${item})
    if(TARGET ${item})
      get_target_property(type ${item} TYPE)
      if(type STREQUAL "SHARED_LIBRARY")
        set(found TRUE)
      endif()
      get_target_property(imported ${item} IMPORTED)
      if(imported AND NOT type STREQUAL "INTERFACE_LIBRARY")
        get_target_property(location ${item} LOCATION)
        if(location MATCHES "\\.so(\\.[0-9]+)*$")
          set(found TRUE)
        endif()
      endif()
      set(libs "")
      if(NOT type STREQUAL "INTERFACE_LIBRARY")
        get_target_property(libs ${item} LINK_LIBRARIES)
      endif()
      get_target_property(interface ${item} INTERFACE_LINK_LIBRARIES)
      foreach(list_of libs interface)
        if(${list_of})
          list(APPEND pending ${${list_of}})
        endif()
      endforeach()
    elseif(item MATCHES "\\.so(\\.[0-9]+)*$")
      set(found TRUE)
    endif()
  endwhile()
  set(${result} ${found} PARENT_SCOPE)
endfunction()

# Decided once every target is defined (the libraries of a program may be linked after it).
function(kaldex_quick_start_link name)
  kaldex_uses_shared_library(${name} shared)
  if(KALDEX_STATIC_LINK AND NOT shared)
    target_link_options(${name} PRIVATE ${KALDEX_STATIC_LINK})
  else()
    target_link_options(${name} PRIVATE ${KALDEX_RUNTIME_LINK})
  endif()
endfunction()

# kaldex_quick_start(NAME): links an executable for a quick start (see above).
function(kaldex_quick_start name)
  # A deferred call's arguments are read when it runs: the name is put in as it is now.
  cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY \"${CMAKE_SOURCE_DIR}\" CALL kaldex_quick_start_link [[${name}]])")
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

# kaldex_command_program(NAME LIB): a program started as a command (the kaldex command's
# export, drawings, second order, modes, design): its options are read by CLI11.
function(kaldex_command_program name lib)
  find_package(CLI11 CONFIG REQUIRED)
  kaldex_program(${name} ${lib})
  target_link_libraries(${name} PRIVATE CLI11::CLI11)
endfunction()

# kaldex_bench(NAME SOURCE [LIBS...]): a timing program of `make bench`, linked with the given
# libraries and the shared fixtures (the limit frame and its project).
function(kaldex_bench name source)
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE ${ARGN} kaldex_fixtures)
endfunction()

# The Python tests run Debian's interpreter by its full path: its packages (python3-jsonschema,
# python3-ezdxf) are the ones tools/ensure-deps.sh installs, whatever python3 comes first on PATH.
set(KALDEX_PYTHON /usr/bin/python3)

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

# kaldex_program(NAME LIBRARY): a program whose main is NAME_main.cpp in the current folder,
# linked against the folder's own LIBRARY and the foundation.
function(kaldex_program name lib)
  add_executable(${name} ${name}_main.cpp)
  target_link_libraries(${name} PRIVATE ${lib} kaldex_common)
endfunction()

# kaldex_test(NAME SOURCES... LIBS libs...): a GoogleTest executable registered with CTest.
function(kaldex_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} kaldex_common kaldex_testkit GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE KALDEX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "KALDEX_BIN=${CMAKE_BINARY_DIR}/bin")
endfunction()

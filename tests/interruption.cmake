# Interruption tests: real programs stopped by SIGKILL before each change they make to the
# project files (and at random moments); every file must be left as before or as after an
# uninterrupted run, and a stopped analysis chain must be mended by the next run.
include(GoogleTest)

add_library(kaldex_interruption STATIC
  interruption_harness.cpp interruption_scenario.cpp interruption_frames.cpp)
target_link_libraries(kaldex_interruption PUBLIC kaldex_common)
target_compile_definitions(kaldex_interruption PRIVATE KALDEX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")

# Each session is a test of its own, so that CTest runs them side by side.
foreach(test interruption_chain_test interruption_entry_test interruption_settings_test)
  add_executable(${test} ${test}.cpp)
  target_link_libraries(${test} PRIVATE kaldex_interruption kaldex_common GTest::gtest
                        GTest::gtest_main)
  target_compile_definitions(${test} PRIVATE KALDEX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${test} TEST_PREFIX "interruption." DISCOVERY_MODE PRE_TEST
                       PROPERTIES ENVIRONMENT "KALDEX_BIN=${CMAKE_BINARY_DIR}/bin" TIMEOUT 300)
  # The programs the tests start are built before them.
  foreach(program MENU EMENU KALDEXGI KALDEXGM KALDEXER KALDEXLI KALDEXLM KALDEXMX KALDEX06
                  KALDEX07 KALDEX08 KALDEXIN KALDEXIS)
    if(TARGET ${program})
      add_dependencies(${test} ${program})
    endif()
  endforeach()
endforeach()

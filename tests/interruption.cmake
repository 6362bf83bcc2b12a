# Interruption tests: real programs stopped by SIGKILL before each change they make to the
# project files (and at random moments); every file must be left as before or as after an
# uninterrupted run, and a stopped analysis chain must be mended by the next run.
add_library(kaldex_interruption STATIC
  interruption_harness.cpp interruption_scenario.cpp interruption_frames.cpp)
target_link_libraries(kaldex_interruption PUBLIC kaldex_common kaldex_testkit kaldex_fixtures)
target_compile_definitions(kaldex_interruption PRIVATE KALDEX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")

# Each session is a test of its own, each of its cases too, so that CTest runs them side by side.
foreach(test interruption_chain_test interruption_entry_test interruption_settings_test)
  kaldex_test(${test} SOURCES ${test}.cpp LIBS kaldex_interruption PROGRAMS ALL
    DISCOVER "interruption." TIMEOUT 300)
endforeach()

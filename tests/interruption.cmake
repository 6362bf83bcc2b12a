# Interruption tests: real programs stopped by SIGKILL before each change they make to the
# project files (and at random moments); every file must be left as before or as after an
# uninterrupted run, and a stopped analysis chain must be mended by the next run.
add_library(kaldex_interruption STATIC
  interruption_harness.cpp interruption_scenario.cpp interruption_frames.cpp)
target_link_libraries(kaldex_interruption PUBLIC kaldex_common)
target_compile_definitions(kaldex_interruption PRIVATE KALDEX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")

kaldex_test(interruption_chain_test SOURCES interruption_chain_test.cpp LIBS kaldex_interruption)
kaldex_test(interruption_entry_test SOURCES interruption_entry_test.cpp LIBS kaldex_interruption)
kaldex_test(interruption_settings_test SOURCES interruption_settings_test.cpp LIBS kaldex_interruption)

# The programs the tests start are built before them.
foreach(test interruption_chain_test interruption_entry_test interruption_settings_test)
  foreach(program MENU EMENU KALDEXGI KALDEXGM KALDEXER KALDEXLI KALDEXLM KALDEXMX KALDEX06
                  KALDEX07 KALDEX08 KALDEXIN KALDEXIS)
    if(TARGET ${program})
      add_dependencies(${test} ${program})
    endif()
  endforeach()
  set_tests_properties(${test} PROPERTIES TIMEOUT 300)
endforeach()

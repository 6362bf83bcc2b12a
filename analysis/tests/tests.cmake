# Tests of the analysis chain (included from analysis/CMakeLists.txt).
kaldex_test(analysis_numeric_test
  SOURCES tests/member_stiffness_test.cpp tests/band_factorization_test.cpp tests/band_file_test.cpp
          tests/fixed_end_actions_test.cpp tests/end_actions_test.cpp
          tests/in_memory_analysis.cpp
  LIBS kaldex_fixtures)
kaldex_test(analysis_chain_test
  SOURCES tests/chain_test.cpp tests/chain_frames_test.cpp tests/previous_results_test.cpp
          tests/chain_fixture.cpp
          tests/in_memory_analysis.cpp
  LIBS kaldex_fixtures)
# The reference computations in the tests round every product and sum on its own, as the
# programs do, so that bit-for-bit comparisons hold on any machine.
target_compile_options(analysis_numeric_test PRIVATE -ffp-contract=off)
target_compile_options(analysis_chain_test PRIVATE -ffp-contract=off)
# g++ -O3 versions the reference factorization's inner loop for band indices it cannot bound and
# then reports undefined behaviour for an iteration no band of the tests comes near (the bands
# have at most 300 equations); the warning says nothing about the code.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set_source_files_properties(tests/band_factorization_test.cpp
    PROPERTIES COMPILE_OPTIONS -Wno-aggressive-loop-optimizations)
endif()
# The chain's programs as processes on the limit frame against the files and screen of the
# build before them.
kaldex_test(analysis_limit_frame_test
  SOURCES tests/limit_frame_results_test.cpp
  LIBS kaldex_fixtures
  PROGRAMS KALDEXMX KALDEX06 KALDEX07 KALDEX08 kaldex_bench_stand_in)

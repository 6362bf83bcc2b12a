# Tests of the analysis chain (included from analysis/CMakeLists.txt).
kaldex_test(analysis_numeric_test
  SOURCES tests/member_stiffness_test.cpp tests/band_factorization_test.cpp
          tests/fixed_end_actions_test.cpp tests/end_actions_test.cpp
          tests/in_memory_analysis.cpp
  LIBS kaldex_analysis_frames)
kaldex_test(analysis_chain_test
  SOURCES tests/chain_test.cpp tests/chain_frames_test.cpp tests/chain_fixture.cpp
          tests/in_memory_analysis.cpp
  LIBS kaldex_analysis_frames)
# The reference computations in the tests round every product and sum on its own, as the
# programs do, so that bit-for-bit comparisons hold on any machine.
target_compile_options(analysis_numeric_test PRIVATE -ffp-contract=off)
target_compile_options(analysis_chain_test PRIVATE -ffp-contract=off)

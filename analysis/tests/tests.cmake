# Tests of the analysis chain (included from analysis/CMakeLists.txt).
kaldex_test(analysis_chain_test
  SOURCES tests/chain_test.cpp tests/chain_fixture.cpp
  LIBS kaldex_analysis_frames)

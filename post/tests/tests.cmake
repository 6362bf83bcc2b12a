# Tests of the station layer (included from post/CMakeLists.txt).
kaldex_test(post_closed_form_test SOURCES tests/closed_form_test.cpp LIBS kaldex_post)
kaldex_test(post_frames_test SOURCES tests/frames_test.cpp
  LIBS kaldex_post kaldex_mechanics kaldex_fixtures)
kaldex_test(post_design_check_test SOURCES tests/design_check_test.cpp
  LIBS kaldex_design_check kaldex_envelope kaldex_fixtures)

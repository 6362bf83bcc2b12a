# Tests of the drawings (included from drawings/CMakeLists.txt).
kaldex_test(drawings_layout_test SOURCES tests/layout_test.cpp LIBS kaldex_drawings)
kaldex_test(drawings_program_test
  SOURCES tests/program_test.cpp tests/beam_fixture.cpp LIBS kaldex_drawings)
kaldex_test(drawings_pictures_test
  SOURCES tests/pictures_test.cpp tests/beam_fixture.cpp tests/svg_reading.cpp
  LIBS kaldex_drawings)

# The report of the example project opened in headless Chromium (skipped without Chromium).
if(EXISTS ${KALDEX_PYTHON})
  add_test(NAME drawings_browser_test
    COMMAND ${KALDEX_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/tests/browser_check.py
            ${CMAKE_BINARY_DIR}/bin)
  set_tests_properties(drawings_browser_test PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
endif()
# The gable frame with a mezzanine, analysed in process: labels, loads, report, units.
kaldex_test(drawings_gable_test
  SOURCES tests/gable_test.cpp tests/gable_fixture.cpp tests/svg_reading.cpp
  LIBS kaldex_drawings kaldex_fixtures kaldex_envelope kaldex_export)
kaldex_test(drawings_mode_picture_test SOURCES tests/mode_picture_test.cpp tests/column_fixture.cpp tests/svg_reading.cpp LIBS kaldex_drawings)
kaldex_test(drawings_second_order_test SOURCES tests/second_order_pictures_test.cpp tests/column_fixture.cpp tests/svg_reading.cpp LIBS kaldex_drawings)

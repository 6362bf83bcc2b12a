# The results report (KALDEXRR) and the results viewer (KALDEXRV).
add_library(kaldex_results_report STATIC
  ${CMAKE_CURRENT_LIST_DIR}/results_data.cpp
  ${CMAKE_CURRENT_LIST_DIR}/results_pages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/results_member_loads.cpp
  ${CMAKE_CURRENT_LIST_DIR}/results_sections.cpp
  ${CMAKE_CURRENT_LIST_DIR}/results_report.cpp
  ${CMAKE_CURRENT_LIST_DIR}/results_viewer.cpp)
target_link_libraries(kaldex_results_report PUBLIC kaldex_common)

kaldex_program(KALDEXRR kaldex_results_report)
kaldex_program(KALDEXRV kaldex_results_report)

set(RESULTS_TESTS ${CMAKE_CURRENT_LIST_DIR}/tests)
kaldex_test(results_pages_test
  SOURCES ${RESULTS_TESTS}/results_pages_test.cpp
  LIBS kaldex_results_report)
kaldex_test(results_report_test
  SOURCES ${RESULTS_TESTS}/results_report_test.cpp ${RESULTS_TESTS}/results_fixture.cpp
  LIBS kaldex_results_report)
kaldex_test(results_viewer_test
  SOURCES ${RESULTS_TESTS}/results_viewer_test.cpp ${RESULTS_TESTS}/results_fixture.cpp
  LIBS kaldex_results_report)

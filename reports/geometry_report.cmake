# The printed geometry report (KALDEXGR) and the frame sketch (KALDEX10).
add_library(kaldex_geometry_report STATIC
  geometry_report_cover.cpp
  geometry_report_pages.cpp
  geometry_report.cpp
  sketch_grid.cpp
  frame_sketch.cpp)
target_link_libraries(kaldex_geometry_report PUBLIC kaldex_common)

kaldex_program(KALDEXGR kaldex_geometry_report)
kaldex_program(KALDEX10 kaldex_geometry_report)

kaldex_test(sketch_grid_test SOURCES tests/sketch_grid_test.cpp LIBS kaldex_geometry_report)
kaldex_test(sketch_program_test SOURCES tests/sketch_program_test.cpp LIBS kaldex_geometry_report)
kaldex_test(geometry_report_test SOURCES tests/geometry_report_test.cpp LIBS kaldex_geometry_report)

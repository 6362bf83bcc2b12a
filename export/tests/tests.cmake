# Tests of the export (included from export/CMakeLists.txt).
kaldex_test(export_test SOURCES tests/export_test.cpp LIBS kaldex_export)

# The JSON export validated against the committed schema, and its tables against the CSV ones.
foreach(project beam portal)
  add_test(NAME export_json_schema_${project}_test
           COMMAND ${KALDEX_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/tests/validate_json_export.py
                   $<TARGET_FILE:KALDEXXP> ${CMAKE_CURRENT_SOURCE_DIR}/testdata/${project}
                   ${CMAKE_SOURCE_DIR}/docs/kaldex-export.schema.json)
endforeach()
kaldex_test(export_second_order_tables_test SOURCES tests/second_order_tables_test.cpp LIBS kaldex_export kaldex_second_order kaldex_second_order_fixture)

# Tests of the mechanics layer (included from mechanics/CMakeLists.txt).
kaldex_test(mechanics_vibration_test SOURCES tests/mass_matrix_test.cpp tests/vibration_test.cpp LIBS kaldex_mechanics)
kaldex_test(mechanics_first_order_test SOURCES tests/first_order_test.cpp LIBS kaldex_mechanics)
kaldex_test(mechanics_member_matrices_test SOURCES tests/member_matrices_test.cpp LIBS kaldex_mechanics)
kaldex_test(mechanics_member_divisions_test SOURCES tests/member_divisions_test.cpp LIBS kaldex_mechanics)
kaldex_test(mechanics_linear_solve_test SOURCES tests/linear_solve_test.cpp LIBS kaldex_mechanics)
kaldex_test(mechanics_chain_oracle_test SOURCES tests/chain_oracle_test.cpp
  LIBS kaldex_mechanics kaldex_fixtures)
kaldex_test(mechanics_second_order_test SOURCES tests/geometric_stiffness_test.cpp tests/second_order_test.cpp tests/buckling_test.cpp LIBS kaldex_mechanics)

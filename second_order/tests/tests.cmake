# Tests of the second-order program (included from second_order/CMakeLists.txt).
add_library(kaldex_second_order_fixture STATIC tests/project_fixture.cpp)
target_link_libraries(kaldex_second_order_fixture PUBLIC kaldex_fixtures kaldex_testkit)
kaldex_test(second_order_test SOURCES tests/benchmark_projects_test.cpp tests/chain_agreement_test.cpp
                    tests/program_test.cpp
            LIBS kaldex_second_order kaldex_second_order_fixture)

# Tests of the second-order program (included from second_order/CMakeLists.txt).

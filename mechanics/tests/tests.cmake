# Tests of the mechanics layer (included from mechanics/CMakeLists.txt).

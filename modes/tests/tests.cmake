# Tests of the natural vibration (included from modes/CMakeLists.txt).
kaldex_test(modes_test SOURCES tests/frame_masses_test.cpp tests/modal_analysis_test.cpp
            LIBS kaldex_modes)
kaldex_test(modes_command_test SOURCES tests/modes_command_test.cpp
            PROGRAMS KALDEXMO kaldex kaldex_setup)

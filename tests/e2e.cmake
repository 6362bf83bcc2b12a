# The road of one frame through the whole suite: the real programs, chained, under a
# pseudo-terminal, typed at MENU.
kaldex_test(e2e_test SOURCES e2e_test.cpp e2e_script.cpp e2e_report.cpp e2e_statics.cpp LIBS kaldex_pty)
set_tests_properties(e2e_test PROPERTIES TIMEOUT 300)
foreach(program MENU EMENU KALDEXIS KALDEXGI KALDEXGM KALDEXER KALDEXLI KALDEXLM KALDEXMX
        KALDEX06 KALDEX07 KALDEX08 KALDEXRR KALDEXRV KALDEXGR KALDEX10 KALDEXIN KALDEXEN
        kaldex_setup)
  if(TARGET ${program})
    add_dependencies(e2e_test ${program})
  endif()
endforeach()

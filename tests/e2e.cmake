# The road of one frame through the whole suite: the real programs, chained, under a
# pseudo-terminal, typed at MENU.
kaldex_test(e2e_test SOURCES e2e_test.cpp e2e_script.cpp e2e_report.cpp e2e_statics.cpp
  LIBS kaldex_pty PROGRAMS ALL kaldex_setup TIMEOUT 300)

# The remote setup window on its own: what it asks for, which replies it
# takes, and what it writes.
zel_add_gtest(ui_remocon_tests QT_APP
  SOURCES remocon_test.cpp
  LIBS zel_remocon zel_devsim Qt6::Test)

# The map of visible controls written for scripted checks.
zel_add_gtest(ui_widgetmap_tests QT_APP
  SOURCES widgetmap_test.cpp
  LIBS zel_widgetmap)

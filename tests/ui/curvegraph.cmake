# The response graph: what a redraw leaves in the picture and on screen.
zel_add_gtest(curvegraph_tests QT_APP
  SOURCES curvegraph_test.cpp
  LIBS zel_uicontrols Qt6::Test)

zel_add_gtest(compballs_tests
  SOURCES compballs_test.cpp
  LIBS zel_compballs)

zel_add_gtest(eqmath_tests
  SOURCES filtermath_test.cpp eqcurves_test.cpp
  LIBS zel_eqmath)

zel_add_gtest(eqmath_tests
  SOURCES filtermath_test.cpp eqcurves_test.cpp
  LIBS zel_eqmath)

zel_add_gtest(eqtables_tests
  SOURCES eqtables_test.cpp
  LIBS zel_eqtables)

zel_add_gtest(outsection_tests
  SOURCES outsection_test.cpp
  LIBS zel_eqtables)

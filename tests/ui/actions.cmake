# The action table without a window: what each key means, and the README's
# shortcut list printed from it.
zel_add_gtest(ui_actiontable_tests
  SOURCES actiontable_test.cpp
  LIBS zel_actiontable)
target_compile_definitions(ui_actiontable_tests PRIVATE ZEL_README="${CMAKE_SOURCE_DIR}/README.md")

# A stand-in program that runs only the start-up's single-instance decision
# and then waits for requests; the tests start copies of it.
add_executable(zel_instance_probe instance_probe_main.cpp)
target_link_libraries(zel_instance_probe PRIVATE zel_app zel_dialogs)

zel_add_gtest(ui_shell_app_tests QT_APP
  SOURCES singleinstance_test.cpp localrequest_test.cpp programfolders_test.cpp
  LIBS zel_app)
add_dependencies(ui_shell_app_tests zel_instance_probe)
target_compile_definitions(ui_shell_app_tests PRIVATE ZEL_INSTANCE_PROBE="$<TARGET_FILE:zel_instance_probe>")

zel_add_gtest(ui_dialogs_tests QT_APP
  SOURCES dialogs_test.cpp
  LIBS zel_dialogs Qt6::Test)

zel_add_gtest(ui_logwindow_tests QT_APP
  SOURCES tflog_test.cpp logview_test.cpp
  LIBS zel_logwindow Qt6::Test)

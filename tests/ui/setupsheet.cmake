# The setup sheet against the window: its curves are the graphs' curves,
# and the MEMORY panel's key and Ctrl+P write it.
zel_add_gtest(ui_setupsheet_tests QT_APP
  SOURCES mainwindow/setupsheet_test.cpp mainwindow/windowfixture.h mainwindow/showwindow.h ../report/sheetimages.h
  LIBS zel_mainwindow zel_link_testdoubles zel_report zel_devsim Qt6::Test)

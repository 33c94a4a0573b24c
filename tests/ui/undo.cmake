# Undo and redo through the main window's gestures and keys.
zel_add_gtest(ui_undo_tests QT_APP
  SOURCES mainwindow/windowfixture.h mainwindow/showwindow.h mainwindow/undo_test.cpp
  LIBS zel_mainwindow zel_link_testdoubles Qt6::Test)

# The read-back check against the device simulator with a stuck register.
zel_add_gtest(ui_readback_sim_tests QT_APP
  SOURCES mainwindow/readback_sim_test.cpp mainwindow/simwindowfixture.h mainwindow/showwindow.h mainwindow/dialoganswers.h
  LIBS zel_mainwindow zel_devsim Qt6::Test zel_simdevice
  TIMEOUT 180)

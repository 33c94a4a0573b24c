# A preset file edited on the window without the device, and with the
# device simulator when the window goes ON-LINE.
zel_add_gtest(ui_document_tests QT_APP
  SOURCES mainwindow/windowfixture.h mainwindow/showwindow.h mainwindow/controlfixture.h mainwindow/dialoganswers.h
          mainwindow/document_test.cpp
  LIBS zel_mainwindow zel_link_testdoubles zel_devsim Qt6::Test)

zel_add_gtest(ui_document_sim_tests QT_APP
  SOURCES mainwindow/document_sim_test.cpp mainwindow/simwindowfixture.h mainwindow/showwindow.h mainwindow/dialoganswers.h
  LIBS zel_mainwindow zel_devsim Qt6::Test zel_simdevice
  TIMEOUT 180)

# The main window: keys and menus, click test, placement, ON-LINE guards,
# and the whole ON-LINE road against the device simulator.
zel_add_gtest(ui_mainwindow_tests QT_APP
  SOURCES mainwindow/windowfixture.h mainwindow/showwindow.h mainwindow/mainwindow_test.cpp mainwindow/online_test.cpp
          mainwindow/placement_test.cpp mainwindow/knobs_test.cpp mainwindow/skinimage_test.cpp
          mainwindow/switchkeys_test.cpp mainwindow/effectpage_test.cpp
          mainwindow/eqpage_test.cpp
          mainwindow/outpage_test.cpp mainwindow/looks_test.cpp
          mainwindow/shellfaults_test.cpp mainwindow/actionkeys_test.cpp
  LIBS zel_mainwindow zel_link_testdoubles Qt6::Test)

# The knobs and faders of every page through real mouse and wheel events, and
# the first touch of each.
zel_add_gtest(ui_pagecontrols_tests QT_APP
  SOURCES mainwindow/windowfixture.h mainwindow/showwindow.h mainwindow/controlfixture.h mainwindow/pageknobs_test.cpp
          mainwindow/pagefaders_test.cpp mainwindow/editpanels_test.cpp mainwindow/firsttouch_test.cpp
  LIBS zel_mainwindow zel_link_testdoubles Qt6::Test)

zel_add_gtest(ui_mainwindow_sim_tests QT_APP
  SOURCES mainwindow/mainwindow_sim_test.cpp mainwindow/switches_sim_test.cpp mainwindow/eqpage_sim_test.cpp
          mainwindow/outpage_sim_test.cpp mainwindow/simwindowfixture.h mainwindow/steeredclock.h mainwindow/showwindow.h
          mainwindow/dialoganswers.h
  LIBS zel_mainwindow Qt6::Test zel_simdevice
  TIMEOUT 180)

# The page knobs and faders against the device simulator.
zel_add_gtest(ui_pagecontrols_sim_tests QT_APP
  SOURCES mainwindow/pagecontrols_sim_test.cpp
  LIBS zel_mainwindow Qt6::Test zel_simdevice
  TIMEOUT 180)

# The MEMORY and SETTING panels and the remote setup window against the
# device simulator.
zel_add_gtest(ui_presets_sim_tests QT_APP
  SOURCES mainwindow/presets_sim_test.cpp mainwindow/simwindowfixture.h mainwindow/showwindow.h mainwindow/dialoganswers.h
  LIBS zel_mainwindow zel_devsim Qt6::Test zel_simdevice
  TIMEOUT 240)

# Link faults users met, and the fault matrix, each with the whole program
# road against the device simulator.
zel_add_gtest(ui_linkfaults_sim_tests QT_APP
  SOURCES mainwindow/linkfaults_sim_test.cpp mainwindow/simwindowfixture.h mainwindow/showwindow.h mainwindow/dialoganswers.h
  LIBS zel_mainwindow Qt6::Test zel_simdevice
  TIMEOUT 240)

zel_add_gtest(ui_faultmatrix_sim_tests QT_APP
  SOURCES mainwindow/faultmatrix_sim_test.cpp mainwindow/simwindowfixture.h mainwindow/showwindow.h mainwindow/dialoganswers.h
  LIBS zel_mainwindow Qt6::Test zel_simdevice
  TIMEOUT 240)

# A new updater from a release through the update run to the editor's next
# start.
zel_add_gtest(ui_updater_handover_tests QT_APP
  SOURCES mainwindow/updaterhandover_test.cpp mainwindow/windowfixture.h
  LIBS zel_mainwindow zel_link_testdoubles zel_updater_testsupport Qt6::Test)

zel_add_gtest(ui_remote_sim_tests QT_APP
  SOURCES mainwindow/remote_sim_test.cpp mainwindow/simwindowfixture.h ../remote/loclient.h
  LIBS zel_mainwindow Qt6::Test zel_simdevice PkgConfig::LIBLO
  TIMEOUT 180)

zel_add_gtest(ui_phone_sim_tests QT_APP
  SOURCES mainwindow/phone_sim_test.cpp mainwindow/simwindowfixture.h
  LIBS zel_mainwindow Qt6::Test Qt6::Network Qt6::WebSockets zel_simdevice
  TIMEOUT 180)

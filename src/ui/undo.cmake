# Gestures of the main window for the edit history (undo and redo).
target_sources(zel_mainwindow PRIVATE mainwindow/gesturefilter.cpp mainwindow/gesturefilter.h)
target_link_libraries(zel_mainwindow PUBLIC zel_edithistory)

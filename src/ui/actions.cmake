# What a key press means: the action table (no window; it prints the
# README's shortcut list) and the key binding every window uses.
add_library(zel_actiontable STATIC actions/actiontable.cpp actions/actiontable.h)
target_link_libraries(zel_actiontable PUBLIC Qt6::Gui)
target_include_directories(zel_actiontable PUBLIC ${CMAKE_SOURCE_DIR}/src)

add_library(zel_actions STATIC actions/actionkeys.cpp actions/actionkeys.h)
target_link_libraries(zel_actions PUBLIC zel_actiontable Qt6::Widgets)

# Prints the shortcut table (scripts/shortcuts.sh puts it into README.md).
add_executable(zel_shortcut_table actions/shortcuttable_main.cpp)
target_link_libraries(zel_shortcut_table PRIVATE zel_actiontable)

#pragma once

// Shows the main window as a person sees it start: the program's start-up
// chores done, exposed, painted, and the controls of the panels the first
// screen covers built after that paint. Tests that reach controls by name
// need all of them.

#include "ui/mainwindow/editorstart.h"
#include "ui/mainwindow/tfmain.h"

#include <QTest>

#include <gtest/gtest.h>

namespace zel::test {

inline ::testing::AssertionResult ShowMainWindow(TFmain &window)
{
    ShowEditorWindow(window);
    if (!QTest::qWaitForWindowExposed(&window))
        return ::testing::AssertionFailure() << "the main window was not exposed";
    if (!QTest::qWaitFor([&] { return window.CoveredPartsBuilt(); }, 10000))
        return ::testing::AssertionFailure() << "the covered panels were not built after the first paint";
    return ::testing::AssertionSuccess();
}

} // namespace zel::test

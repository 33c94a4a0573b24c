#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // A bare ctest must work without a display: pick the offscreen platform
    // with a screen large enough for the main window unless told otherwise.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || qgetenv("QT_QPA_PLATFORM") == "offscreen")
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + ZEL_OFFSCREEN_CONFIG);
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}

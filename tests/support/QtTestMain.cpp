// Test entry point for everything that needs the toolkit: one application object for the whole
// process, on the offscreen platform unless another is asked for, and settings and a data
// folder of its own (what Qt's file dialog keeps, the window's choices and copy log), never the
// user's.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdlib>

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const QTemporaryDir settings;
    ::setenv("XDG_CONFIG_HOME", settings.path().toUtf8().constData(), 1);
    const QTemporaryDir data;
    ::setenv("XDG_DATA_HOME", data.path().toUtf8().constData(), 1);
    testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}

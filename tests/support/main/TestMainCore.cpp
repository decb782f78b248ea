// Test executables whose code must run without any widget: a plain
// QCoreApplication, so that a widget created by mistake ends the test.
#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    const QTemporaryDir etat;
    qputenv("XDG_STATE_HOME", etat.path().toLocal8Bit());
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}

// The tests of what runs without any window: a plain QCoreApplication, so
// that nothing they drive can lean on a widget, a screen or a cursor.
#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Journals stay in the test's own folder, never in the user's.
    const QTemporaryDir etat;
    qputenv("XDG_STATE_HOME", etat.path().toLocal8Bit());
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}

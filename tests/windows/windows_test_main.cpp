#include "program_look.h"

#include <QApplication>

#include <gtest/gtest.h>

// The widget tests run on Qt's offscreen platform, with the look the program gives itself at start-up.
int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    applyProgramLook(application);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include "program_look.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

// The widget tests run on Qt's offscreen platform, with the look the program gives itself at start-up.
// A watchdog closes any modal box that stays open across two of its rounds, so a test that forgets to
// answer one fails instead of hanging.
int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    applyProgramLook(application);

    QPointer<QWidget> seenOpen;
    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, [&seenOpen] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal == seenOpen) {
            ADD_FAILURE() << "a modal box was left open: " << modal->windowTitle().toStdString();
            modal->close();
        }
        seenOpen = modal;
    });
    watchdog.start(2000);

    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

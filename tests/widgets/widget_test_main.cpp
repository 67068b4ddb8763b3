#include "process_hooks.h"
#include "program_look.h"

#include <QApplication>
#include <QScreen>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdio>

// The widget tests run on Qt's offscreen platform, with the look the program gives itself at start-up.
// A watchdog closes any modal box that stays open across two of its rounds, so a test that forgets to
// answer one fails instead of hanging. A run at a scale names it in ORACULON_TEST_SCALE (1.5 for 150 %),
// and ends at once if the screen is not at that scale, so that it cannot pass at 100 % unnoticed.
int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    applyProgramLook(application);
    installProcessHooks(application);
    if (const QByteArray scale = qgetenv("ORACULON_TEST_SCALE"); !scale.isEmpty()) {
        const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
        if (qAbs(ratio - scale.toDouble()) > 0.001) {
            std::fprintf(stderr, "the screen's device pixel ratio is %g, not the scale %s\n", ratio, scale.constData());
            return 1;
        }
    }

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

#include "form1.h"
#include "pictures.h"
#include "program_windows_fixture.h"

#include <QApplication>
#include <QFrame>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QWindow>
#include <QtTest/QTest>

#include <cmath>

namespace {

using AboutWindow = ProgramWindows;
using SecretWindow = ProgramWindows;
using EveryWindow = ProgramWindows;

TEST_F(AboutWindow, OpensOnceAndOkCloses)
{
    click(form1, "Command2");
    click(form1, "Command2");
    QWidget* about = theOnly("Form3");
    ASSERT_NE(about, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(about));

    EXPECT_EQ(about->windowTitle(), QStringLiteral("Фурбаник Продакшионс"));
    EXPECT_EQ(about->size(), QSize(302, 342));
    EXPECT_TRUE(about->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(about->palette().color(QPalette::Window), QColor(0, 0, 0));
    const struct {
        const char* name;
        QRect geometry;
    } controls[] = {
        {"Picture1", {0, 0, 305, 297}}, {"Label1", {96, 304, 137, 97}}, {"Label2", {8, 312, 89, 17}}, {"Command1", {240, 304, 57, 33}},
    };
    for (const auto& placed : controls)
        EXPECT_EQ(designedPlace(*control<QWidget>(about, placed.name)), placed.geometry) << placed.name;
    EXPECT_EQ(textOf(about, "Label1"), QStringLiteral("Чем меньше слов ввести, тем точнее угадает!!!!!!!!!!!"));
    EXPECT_EQ(textOf(about, "Label2"), QStringLiteral("Версия 3.3"));
    EXPECT_EQ(textOf(about, "Command1"), QStringLiteral("Хорошо"));
    EXPECT_EQ(control<QLabel>(about, "Label2")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(control<QLabel>(about, "Label1")->foregroundRole(), QPalette::HighlightedText);

    click(about, "Command1");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(openWindows("Form3").empty());
    EXPECT_TRUE(form1->isVisible());

    click(form1, "Command2");
    EXPECT_NE(theOnly("Form3"), nullptr);
}

// The picture has the focus when the window opens, so a stray Enter does not close it; Enter on the
// button does. (Escape closes it from anywhere, as the window keys' tests show.)
TEST_F(AboutWindow, EnterClosesItOnlyFromItsButton)
{
    for (const auto enter : {Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(enter);
        click(form1, "Command2");
        QWidget* about = theOnly("Form3");
        ASSERT_NE(about, nullptr);
        activate(about);
        EXPECT_EQ(QApplication::focusWidget(), control<QWidget>(about, "Picture1"));
        for (const auto key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space})
            QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_TRUE(about->isVisible());

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), control<QWidget>(about, "Command1"));
        QTest::keyClick(QApplication::focusWidget(), enter);
        EXPECT_FALSE(about->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(SecretWindow, TheKeywordOpensItOnceAndRaisesIt)
{
    typeInto("Text1", QStringLiteral("Фурбаник"));
    typeInto("Text2", QStringLiteral("25"));
    click(form1, "Command1");
    QWidget* secret = theOnly("Form2");
    ASSERT_NE(secret, nullptr);

    EXPECT_EQ(secret->windowTitle(), QStringLiteral("Прога - НЕ фигня!!"));
    EXPECT_EQ(secret->size(), QSize(381, 243));
    EXPECT_EQ(secret->minimumSize(), secret->maximumSize());
    auto* statement = control<QLabel>(secret, "Label1");
    EXPECT_EQ(designedPlace(*statement), QRect(8, 8, 369, 233));
    EXPECT_EQ(statement->text(),
              QStringLiteral("В первых версиях этой программы не подразумевалось, что она может выдавать правду!!! но как "
                             "показали исследования, наибольшая часть предсказаний сбывается!! Ваше право не верить этой "
                             "программе, но она работает... Проверено компанией Фурбаник Продакшионс г Нигдеевск 2006 г."));
    EXPECT_EQ(statement->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_TRUE(statement->wordWrap());
    EXPECT_TRUE(statement->font().bold());
    EXPECT_EQ(statement->font().pointSizeF(), 13.5);
    EXPECT_EQ(statement->palette().color(QPalette::WindowText), QColor(255, 0, 0));

    typeInto("Text1", QStringLiteral("Другой вопрос"));
    click(form1, "Command1");
    typeInto("Text1", QStringLiteral("Фурбаник"));
    click(form1, "Command1");
    EXPECT_EQ(theOnly("Form2"), secret);
}

TEST_F(EveryWindow, ClosingOneLeavesTheOthersAndEachCountsForQuitting)
{
    click(form1, "Command2");
    typeInto("Text1", QStringLiteral("Фурбаник"));
    typeInto("Text2", QStringLiteral("25"));
    click(form1, "Command1");
    QWidget* about = theOnly("Form3");
    QWidget* secret = theOnly("Form2");
    ASSERT_TRUE(about && secret);

    // The icon comes once the first window has been drawn.
    ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::windowIcon().isNull(); }, 2000));
#ifdef Q_OS_WIN
    // Windows gives a close box to a dialog, not to a plain window without a system menu.
    const Qt::WindowType framed = Qt::Dialog;
#else
    const Qt::WindowType framed = Qt::Window;
#endif
    for (QWidget* window : {static_cast<QWidget*>(form1), about, secret}) {
        SCOPED_TRACE(window->objectName().toStdString());
        EXPECT_EQ(window->parentWidget(), nullptr);
        EXPECT_TRUE(window->testAttribute(Qt::WA_QuitOnClose));
        EXPECT_TRUE(window->testAttribute(Qt::WA_DeleteOnClose));
        EXPECT_EQ(window->windowType(), window == about ? Qt::Window : framed);
        // A window with a transient parent would not count for quitting.
        EXPECT_EQ(window->windowHandle()->transientParent(), nullptr);
        EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        const auto sizes = window->windowIcon().availableSizes();
        EXPECT_TRUE(sizes.contains(QSize(16, 16)) && sizes.contains(QSize(32, 32)));
    }

    click(form1, "Command3");
    EXPECT_TRUE(about->isVisible());
    EXPECT_TRUE(secret->isVisible());
}

// The photograph a window draws at the screen's scale: at 100 % the pixels drawn at 1x, at 200 % those
// drawn at 2x, and between them the 2x drawing reduced smoothly to the screen's pixels, never the 1x one
// blown up into blocks.
QImage photographAtScale(const QString& single, qreal ratio)
{
    const QString doubled = QString(single).replace(QStringLiteral(".jpg"), QStringLiteral("@2x.jpg"));
    QImage expected = ratio == 1 ? QImage(single) : QImage(doubled);
    const QSize screenPixels = (QSizeF(QImage(single).size()) * ratio).toSize();
    if (expected.size() != screenPixels)
        expected = expected.scaled(screenPixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return expected.convertToFormat(QImage::Format_RGB32);
}

// The pictures are decoded by Qt's JPEG plugin, without which they would load as empty pictures (the
// main window's 1x pixels were decoded when the program was built), and each window shows its photograph
// sharp at the scale it is shown at: the widget tests run at several.
TEST_F(EveryWindow, ShowsItsPhotographFromTheTopLeftAtTheScreensScale)
{
    EXPECT_TRUE(QImageReader::supportedImageFormats().contains("jpeg"));
    const QString mainPhotograph = QStringLiteral(MAIN_PICTURE_JPEG);
    const struct {
        QString path;
        QSize size;
    } photographs[] = {{mainPhotograph, {435, 326}}, {AboutWindowPicture, {300, 300}}, {SecretWindowPicture, {384, 288}}};
    for (const auto& photograph : photographs) {
        EXPECT_EQ(QImageReader(photograph.path).size(), photograph.size);
        EXPECT_EQ(QImageReader(QString(photograph.path).replace(QStringLiteral(".jpg"), QStringLiteral("@2x.jpg"))).size(),
                  photograph.size * 2);
    }
    EXPECT_TRUE(mainWindowPicture().single == QImage(mainPhotograph).convertToFormat(QImage::Format_RGB32));

    click(form1, "Command2");
    typeInto("Text1", QStringLiteral("Фурбаник"));
    typeInto("Text2", QStringLiteral("25"));
    click(form1, "Command1");
    const struct {
        QWidget* window;
        const char* picture;
        QString photograph;
    } shown[] = {
        {form1, "Background", mainPhotograph},
        {theOnly("Form3"), "Picture1", AboutWindowPicture},
        {theOnly("Form2"), "Background", SecretWindowPicture},
    };
    for (const auto& window : shown) {
        ASSERT_NE(window.window, nullptr);
        SCOPED_TRACE(window.window->objectName().toStdString());
        auto* picture = control<QWidget>(window.window, window.picture);
        const QImage drawn = picture->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const qreal ratio = drawn.devicePixelRatio();
        // The picture box's frame is drawn around the picture, which starts inside it on a whole pixel.
        const int frame = qobject_cast<QFrame*>(picture)->frameWidth();
        const int start = int(std::ceil(frame * ratio));
        const QImage sharp = photographAtScale(window.photograph, ratio);
        const QRect inside = QRect(QPoint(start, start), drawn.size() - QSize(2 * start, 2 * start));
        const QRect compared = inside & QRect(inside.topLeft(), sharp.size());
        EXPECT_TRUE(drawn.copy(compared) == sharp.copy(compared.translated(-inside.topLeft())))
            << "at a device pixel ratio of " << ratio;
    }
    EXPECT_EQ(control<QWidget>(form1, "Background")->geometry(), form1->rect());
    EXPECT_EQ(control<QWidget>(theOnly("Form2"), "Background")->geometry(), theOnly("Form2")->rect());
}

} // namespace

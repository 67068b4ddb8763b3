/*
 * Drives the program's windows as a user would and checks how they look, open and close. The three
 * suite names are aliases of one fixture, so the tests all work from its form1: clicking Command2
 * there brings up Form3, while a keyword in Text1, a number in Text2 and a click on Command1 bring
 * up Form2. The tests then fetch those windows by name and examine them. Windows delete themselves
 * on closing through a deferred event, so a test that goes on after a close delivers that event
 * itself.
 */
#include "form1.h"
#include "pictures.h"
#include "program_windows_fixture.h"

#include <QApplication>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QWindow>
#include <QtTest/QTest>

namespace {

using AboutWindow = ProgramWindows;
using SecretWindow = ProgramWindows;
using EveryWindow = ProgramWindows;

TEST_F(AboutWindow, OpensOnceAndOkCloses)
{
    click(form1, "Command2");
    // A second click while the window is open must not produce another one.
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
    // The expected rectangles are not tidy, and the test pins them as they are: Picture1 is 305
    // wide in a window of 302, Label1 would end at 304 + 97 = 401, below the window's height of
    // 342, and Label2 ends at 8 + 89 = 97, one pixel into Label1.
    for (const auto& placed : controls)
        EXPECT_EQ(designedPlace(*control<QWidget>(about, placed.name)), placed.geometry) << placed.name;
    EXPECT_EQ(textOf(about, "Label1"), QStringLiteral("Чем меньше слов ввести, тем точнее угадает!!!!!!!!!!!"));
    EXPECT_EQ(textOf(about, "Label2"), QStringLiteral("Версия 3.3"));
    EXPECT_EQ(textOf(about, "Command1"), QStringLiteral("Хорошо"));
    EXPECT_EQ(control<QLabel>(about, "Label2")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    // A label paints its text in the colour of its foreground role, so this one takes
    // HighlightedText from the palette, where Label2 has its own red under WindowText.
    EXPECT_EQ(control<QLabel>(about, "Label1")->foregroundRole(), QPalette::HighlightedText);

    click(about, "Command1");
    // Deletion on close waits for the event loop, which does not run between these lines; sending
    // the deferred deletes makes the window really go before it is looked for.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(openWindows("Form3").empty());
    EXPECT_TRUE(form1->isVisible());

    // Opening must work again after a close, so whatever keeps the window single has to let go of
    // the deleted one.
    click(form1, "Command2");
    EXPECT_NE(theOnly("Form3"), nullptr);
}

// The picture has the focus when the window opens, so a stray Enter does not close it; Enter on the
// button does. (Escape closes it from anywhere, as the window keys' tests show.)
TEST_F(AboutWindow, EnterClosesItOnlyFromItsButton)
{
    // Return is the main key and Enter the one on the keypad; Qt reports them as different keys,
    // so each gets a round with a fresh window.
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
        // Stops here if the focus went elsewhere, since the next key is sent to whatever has the
        // focus.
        ASSERT_EQ(QApplication::focusWidget(), control<QWidget>(about, "Command1"));
        QTest::keyClick(QApplication::focusWidget(), enter);
        EXPECT_FALSE(about->isVisible());
        // Without this the closed window could still exist when the next round opens its own.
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
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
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
    // 13.5 has an exact binary form, so comparing the floating-point size with == is sound.
    EXPECT_EQ(statement->font().pointSizeF(), 13.5);
    EXPECT_EQ(statement->palette().color(QPalette::WindowText), QColor(255, 0, 0));

    typeInto("Text1", QStringLiteral("Другой вопрос"));
    click(form1, "Command1");
    typeInto("Text1", QStringLiteral("Фурбаник"));
    click(form1, "Command1");
    // The first window was never closed, so the same pointer shows that the keyword reused it
    // instead of building a second.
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
    // The cast gives the braced list a single element type, which the loop needs to deduce it.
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

    // Comes last because the main window is deleted on closing and the loop above still uses it.
    // The other two have no parent, so its end does not destroy them.
    click(form1, "Command3");
    EXPECT_TRUE(about->isVisible());
    EXPECT_TRUE(secret->isVisible());
}

// The About and secret pictures are decoded by Qt's JPEG plugin, without which they would load as empty
// pictures; the main window's was decoded when the program was built and must show the photograph.
TEST_F(EveryWindow, ShowsItsPhotographUnscaledFromTheTopLeft)
{
    EXPECT_TRUE(QImageReader::supportedImageFormats().contains("jpeg"));
    // The reader takes the size from the picture's header; the pixels are decoded further down.
    EXPECT_EQ(QImageReader(AboutWindowPicture).size(), QSize(300, 300));
    EXPECT_EQ(QImageReader(SecretWindowPicture).size(), QSize(384, 288));
    // The JPEG file itself is the reference here, compared with the picture built into the
    // program.
    const QImage mainPhotograph(QStringLiteral(MAIN_PICTURE_JPEG));
    ASSERT_EQ(mainPhotograph.size(), QSize(435, 326));
    EXPECT_EQ(mainWindowPicture().size(), QSize(435, 326));

    click(form1, "Command2");
    typeInto("Text1", QStringLiteral("Фурбаник"));
    typeInto("Text2", QStringLiteral("25"));
    click(form1, "Command1");
    const QPixmap aboutPicture = control<QLabel>(theOnly("Form3"), "Picture1")->pixmap();
    // The pixmap keeps its own 300 by 300 although its label is designed as 305 by 297, so it has
    // not been scaled to fit.
    EXPECT_EQ(aboutPicture.size(), QSize(300, 300));

    const struct {
        QWidget* window;
        QImage photograph;
    } backgrounds[] = {
        {form1, mainPhotograph},
        {theOnly("Form2"), QImage(SecretWindowPicture)},
    };
    for (const auto& shown : backgrounds) {
        ASSERT_NE(shown.window, nullptr);
        SCOPED_TRACE(shown.window->objectName().toStdString());
        auto* background = control<QWidget>(shown.window, "Background");
        EXPECT_EQ(background->geometry(), shown.window->rect());
        const QImage drawn = background->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Copying the window's rectangle cuts the expected part from the top left: for the secret
        // window 381 by 243 out of 384 by 288, which drops 3 columns on the right and 45 rows at
        // the bottom. Both images are in one format, so the comparison comes down to their pixels,
        // and any scaling or shift fails it.
        const QImage expected = shown.photograph.copy(shown.window->rect()).convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(drawn == expected);
    }
}

} // namespace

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

#include <algorithm>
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

        // Tab goes round the two, so the picture is heard again.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), control<QWidget>(about, "Command1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), control<QWidget>(about, "Picture1"));
        control<QWidget>(about, "Command1")->setFocus();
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

// The 2x drawing reduced to a size by averaging, for each screen pixel, the 2x pixels it covers (each by
// the share of it that it covers): what a sharp picture at that scale looks like, worked out here apart
// from how the program reduces it.
QImage averagedDown(const QImage& doubled, QSize size)
{
    const QImage source = doubled.convertToFormat(QImage::Format_RGB32);
    const double across = double(source.width()) / size.width();
    const double down = double(source.height()) / size.height();
    QImage reduced(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            double red = 0, green = 0, blue = 0, weight = 0;
            for (int sy = int(y * down); sy < std::min(source.height(), int(std::ceil((y + 1) * down))); ++sy) {
                const double dy = std::min(sy + 1.0, (y + 1) * down) - std::max(double(sy), y * down);
                for (int sx = int(x * across); sx < std::min(source.width(), int(std::ceil((x + 1) * across))); ++sx) {
                    const double share = dy * (std::min(sx + 1.0, (x + 1) * across) - std::max(double(sx), x * across));
                    const QRgb pixel = source.pixel(sx, sy);
                    red += share * qRed(pixel);
                    green += share * qGreen(pixel);
                    blue += share * qBlue(pixel);
                    weight += share;
                }
            }
            reduced.setPixel(x, y, qRgb(int(red / weight + 0.5), int(green / weight + 0.5), int(blue / weight + 0.5)));
        }
    }
    return reduced;
}

// How far two pictures of one size are apart: the root mean square of their channels' differences, out
// of 255, which weighs the few large differences at edges above the many small ones elsewhere.
double meanDifference(const QImage& one, const QImage& other)
{
    double sum = 0;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x) {
            const QRgb a = one.pixel(x, y);
            const QRgb b = other.pixel(x, y);
            sum += std::pow(qRed(a) - qRed(b), 2) + std::pow(qGreen(a) - qGreen(b), 2) + std::pow(qBlue(a) - qBlue(b), 2);
        }
    }
    return std::sqrt(sum / (3.0 * one.width() * one.height()));
}

// Whether a window's photograph, as drawn at the screen's scale, is the one a user should see there: at
// 100 % the pixels drawn at 1x, at 200 % those drawn at 2x, one for one; between them the 2x drawing
// reduced to the screen's pixels, much closer to its average over each screen pixel than the 1x one
// blown up into blocks would be.
::testing::AssertionResult drawnSharp(const QImage& drawn, const QString& single, qreal ratio)
{
    const QString doubled = QString(single).replace(QStringLiteral(".jpg"), QStringLiteral("@2x.jpg"));
    if (ratio == 1 || ratio == 2) {
        const QImage source = QImage(ratio == 1 ? single : doubled).convertToFormat(QImage::Format_RGB32);
        const QImage shown = drawn.copy(QRect(QPoint(), source.size()) & drawn.rect());
        return shown == source.copy(QRect(QPoint(), shown.size())) ? ::testing::AssertionSuccess()
                                                                  : ::testing::AssertionFailure() << "not the source's pixels";
    }
    const QSize screenPixels = (QSizeF(QImage(single).size()) * ratio).toSize();
    const QRect compared = QRect(QPoint(), screenPixels) & QRect(QPoint(), drawn.size());
    const QImage sharp = averagedDown(QImage(doubled), screenPixels).copy(compared);
    const QImage blocks = QImage(single).scaled(screenPixels, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                              .convertToFormat(QImage::Format_RGB32).copy(compared);
    const QImage shown = drawn.copy(compared);
    const double fromSharp = meanDifference(shown, sharp);
    const double fromBlocks = meanDifference(blocks, sharp);
    // Reduced smoothly these photographs come within a sixth of the blocks' distance; nearest pixels of the 2x
    // drawing, which leave the edges jagged, come to about a half.
    if (fromSharp < fromBlocks / 4)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "drawn " << fromSharp << " from the sharp picture, the 1x one blown up "
                                         << fromBlocks;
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
        const QRect inside = QRect(QPoint(start, start), drawn.size() - QSize(2 * start, 2 * start));
        EXPECT_TRUE(drawnSharp(drawn.copy(inside), window.photograph, ratio)) << "at a device pixel ratio of " << ratio;
    }
    EXPECT_EQ(control<QWidget>(form1, "Background")->geometry(), form1->rect());
    EXPECT_EQ(control<QWidget>(theOnly("Form2"), "Background")->geometry(), theOnly("Form2")->rect());
}

} // namespace

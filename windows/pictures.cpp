#include "pictures.h"

#include "accessible_role.h"

#include <QFileInfo>
#include <QFrame>
#include <QPainter>
#include <QResource>

#include <cmath>
#include <utility>

namespace {

// The size the build decoded the picture at, and checked it against.
constexpr int MainPictureWidth = MAIN_PICTURE_WIDTH;
constexpr int MainPictureHeight = MAIN_PICTURE_HEIGHT;

// Draws a photograph sharp at any scale: where the screen shows a pixel for a pixel, the 1x pixels as they
// are; elsewhere the 2x picture, reduced smoothly to the screen's own pixels where its ratio is not 2, so
// that Qt has nothing left to scale and no pixel is blown up into a block.
class PictureWidget final : public QFrame {
public:
    PictureWidget(QWidget& window, Photograph photograph)
        : QFrame(&window)
        , photograph_(std::move(photograph))
    {
        setAccessibleRole(*this, QAccessible::Graphic);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QFrame::paintEvent(event);
        QPainter painter(this);
        painter.setClipRect(contentsRect());
        // Placed on whole pixels of the screen, so that the picture's pixels are the screen's, unresampled,
        // also where a frame's width falls between pixels.
        const qreal ratio = devicePixelRatioF();
        const QPoint corner = contentsRect().topLeft();
        painter.drawImage(QPointF(std::ceil(corner.x() * ratio) / ratio, std::ceil(corner.y() * ratio) / ratio),
                          shownAt(ratio));
    }

private:
    const QImage& shownAt(qreal ratio)
    {
        if (ratio <= 1 || photograph_.single.isNull())
            return photograph_.single;
        if (scaledRatio_ != ratio) {
            QImage doubled(photograph_.doubled);
            if (doubled.isNull())
                return photograph_.single;
            const QSize screenPixels = (QSizeF(photograph_.single.size()) * ratio).toSize();
            scaled_ = doubled.size() == screenPixels
                          ? std::move(doubled)
                          : doubled.scaled(screenPixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            scaled_.setDevicePixelRatio(ratio);
            scaledRatio_ = ratio;
        }
        return scaled_;
    }

    Photograph photograph_;
    QImage scaled_;
    qreal scaledRatio_ = 0;
};

QString doubledPath(const QString& single)
{
    const QFileInfo file(single);
    return file.path() + QLatin1Char('/') + file.completeBaseName() + QStringLiteral("@2x.") + file.suffix();
}

} // namespace

Photograph mainWindowPicture()
{
    const QString doubled = QStringLiteral(":/pictures/main@2x.jpg");
    const QResource pixels(QStringLiteral(":/pictures/main.rgb"));
    // Rows read past the end of the pixels would be another resource's bytes, or none: better no picture.
    const qint64 expectedSize = qint64(MainPictureWidth) * MainPictureHeight * 4;
    if (pixels.compressionAlgorithm() != QResource::NoCompression || pixels.size() != expectedSize)
        return {QImage(), doubled};
    return {QImage(pixels.data(), MainPictureWidth, MainPictureHeight, MainPictureWidth * 4, QImage::Format_RGB32),
            doubled};
}

Photograph photographAt(const QString& single)
{
    return {QImage(single), doubledPath(single)};
}

QWidget* addBackgroundPicture(QWidget& window, Photograph picture, const QString& description)
{
    auto* background = new PictureWidget(window, std::move(picture));
    background->setObjectName(QStringLiteral("Background"));
    background->setAccessibleName(description);
    // The picture covers the whole window, so nothing needs clearing before it is drawn.
    background->setAttribute(Qt::WA_OpaquePaintEvent);
    background->setGeometry(0, 0, window.width(), window.height());
    background->lower();
    return background;
}

QWidget* addPictureBox(QWidget& window, const char* name, const QRect& place, Photograph picture,
                       const QString& description)
{
    auto* box = new PictureWidget(window, std::move(picture));
    box->setObjectName(QString::fromLatin1(name));
    box->setAccessibleName(description);
    box->setGeometry(place);
    box->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    box->setLineWidth(2);
    box->setFocusPolicy(Qt::StrongFocus);
    return box;
}

#include "pictures.h"

#include "accessible_role.h"

#include <QPainter>
#include <QResource>
#include <QWidget>

#include <utility>

namespace {

// The size the build decoded the picture at, and checked it against.
constexpr int MainPictureWidth = MAIN_PICTURE_WIDTH;
constexpr int MainPictureHeight = MAIN_PICTURE_HEIGHT;

class BackgroundPicture final : public QWidget {
public:
    BackgroundPicture(QWidget& window, QImage picture)
        : QWidget(&window)
        , picture_(std::move(picture))
    {
        setAccessibleRole(*this, QAccessible::Graphic);
        // The picture covers the whole window, so nothing needs clearing before it is drawn.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, picture_); }

private:
    QImage picture_;
};

} // namespace

QImage mainWindowPicture()
{
    const QResource pixels(QStringLiteral(":/pictures/main.rgb"));
    // Rows read past the end of the pixels would be another resource's bytes, or none: better no picture.
    const qint64 expectedSize = qint64(MainPictureWidth) * MainPictureHeight * 4;
    if (pixels.compressionAlgorithm() != QResource::NoCompression || pixels.size() != expectedSize)
        return {};
    return QImage(pixels.data(), MainPictureWidth, MainPictureHeight, MainPictureWidth * 4, QImage::Format_RGB32);
}

QWidget* addBackgroundPicture(QWidget& window, QImage picture, const QString& description)
{
    auto* background = new BackgroundPicture(window, std::move(picture));
    background->setObjectName(QStringLiteral("Background"));
    background->setAccessibleName(description);
    background->setGeometry(0, 0, window.width(), window.height());
    background->lower();
    return background;
}

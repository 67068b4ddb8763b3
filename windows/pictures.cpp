#include "pictures.h"

#include <QLabel>
#include <QWidget>

QLabel* addBackgroundPicture(QWidget& window, const QString& picture, const QString& description)
{
    auto* background = new QLabel(&window);
    background->setObjectName(QStringLiteral("Background"));
    background->setAccessibleName(description);
    background->setPixmap(QPixmap(picture));
    background->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    background->setGeometry(0, 0, window.width(), window.height());
    background->lower();
    return background;
}

// The yardstick for the program's start-up: the least a Qt Widgets program of the same kind does, one
// fixed window of the main window's size with a label, a line edit and a push button in the same fonts.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8);
    QApplication::setFont(font);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Минимум"));
    window.setFixedSize(427, 293);
    auto* label = new QLabel(QStringLiteral("Вероятность того, что ваше желание сбудется:"), &window);
    label->setGeometry(8, 192, 249, 17);
    auto* edit = new QLineEdit(&window);
    edit->setGeometry(232, 48, 185, 19);
    auto* button = new QPushButton(QStringLiteral("П    у   с    к"), &window);
    button->setGeometry(112, 104, 209, 49);
    QFont buttonFont(QStringLiteral("Times New Roman"));
    buttonFont.setPointSizeF(24);
    buttonFont.setBold(true);
    button->setFont(buttonFont);
    window.show();
    return QApplication::exec();
}

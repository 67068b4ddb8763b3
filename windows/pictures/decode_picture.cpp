// Decodes a picture into raw rows of 32-bit pixels (0xffRRGGBB in the machine's byte order), when the
// program is built, so that the program can show it without loading a decoder or converting a pixel.
// Fails when the picture is not of the size the program expects.
// Usage: decode_picture PICTURE OUTPUT WIDTH HEIGHT
#include <QFile>
#include <QImage>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: decode_picture PICTURE OUTPUT WIDTH HEIGHT\n");
        return 2;
    }
    const QImage picture = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    const QSize expected(std::atoi(argv[3]), std::atoi(argv[4]));
    if (picture.size() != expected) {
        std::fprintf(stderr, "decode_picture: %s is %dx%d, not %dx%d\n", argv[1], picture.width(), picture.height(),
                     expected.width(), expected.height());
        return 1;
    }
    QFile output(QString::fromLocal8Bit(argv[2]));
    if (!output.open(QIODevice::WriteOnly))
        return 1;
    for (int y = 0; y < picture.height(); ++y)
        output.write(reinterpret_cast<const char*>(picture.constScanLine(y)), picture.width() * 4);
    return output.error() == QFile::NoError ? 0 : 1;
}

// Writes the photo fuzzer's seed corpus into the folder given: small pictures
// of every kind the reader takes (PNG of each colour type and depth, JPEG,
// BMP, GIF), and damaged ones (cut short, a chunk length beyond the file).
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QtGlobal>
#include <cstdio>

namespace {

// Drawn in ARGB32, then converted, so one drawing serves every format; at x 12 of width 24, red is
// 12 * 255 / 24 = 127 and alpha 255 - 12 * 100 / 24 = 205.
QImage Gradient(int width, int height, QImage::Format format) {
  QImage picture(width, height, QImage::Format_ARGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      picture.setPixel(
          x, y, qRgba(x * 255 / width, y * 255 / height, (x + y) * 7 % 256, 255 - x * 100 / width));
    }
  }
  return picture.convertToFormat(format);
}

// Empty when the writer cannot encode the format, which main counts as a failure; quality -1 keeps
// the writer's default.
QByteArray Encoded(const QImage& picture, const char* format, int quality = -1) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  writer.setQuality(quality);
  writer.write(picture);
  return bytes;
}

// The PNG with a text chunk after its header whose length field claims far
// more than the file holds.
QByteArray WithAChunkClaiming(const QByteArray& png, quint32 claimed) {
  // The 8-byte PNG signature plus the IHDR chunk: 12 bytes of length, type and checksum around 13
  // data bytes.
  constexpr qsizetype kAfterHeader = 8 + 12 + 13;
  QByteArray chunk(4, '\0');
  for (int i = 0; i < 4; ++i) {
    // Big-endian, as PNG stores chunk lengths: 0x7FFFFFFF gives 7F FF FF FF.
    chunk[i] = static_cast<char>((claimed >> (24 - 8 * i)) & 0xFFU);
  }
  // Type, keyword and text take 24 bytes, then four zero checksum bytes, so only 20 data bytes
  // follow the claimed length.
  chunk += QByteArray("tEXtComment\0a short note\0\0\0\0", 28);
  return png.left(kAfterHeader) + chunk + png.mid(kAfterHeader);
}

bool Save(const QDir& folder, const QString& name, const QByteArray& bytes) {
  QFile file(folder.filePath(name));
  // True only when the file opened and every byte went out.
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

int main(int argc, char* argv[]) {
  // Made before any encoding, as Qt finds its image plugins through the application object.
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: photo_seeds <folder>\n");
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  struct Seed {
    const char* name;
    QByteArray bytes;
  };
  // Kept apart because the cut and claiming seeds are made from these bytes.
  const QByteArray png = Encoded(Gradient(24, 16, QImage::Format_RGB32), "png");
  const QByteArray jpeg = Encoded(Gradient(32, 24, QImage::Format_RGB32), "jpeg", 80);
  const Seed seeds[] = {
      {"rgb.png", png},
      {"rgba.png", Encoded(Gradient(20, 12, QImage::Format_ARGB32), "png")},
      {"grey.png", Encoded(Gradient(16, 16, QImage::Format_Grayscale8), "png")},
      {"grey16.png", Encoded(Gradient(12, 10, QImage::Format_Grayscale16), "png")},
      {"rgba16.png", Encoded(Gradient(10, 8, QImage::Format_RGBA64), "png")},
      {"palette.png", Encoded(Gradient(16, 12, QImage::Format_Indexed8), "png")},
      {"mono.png", Encoded(Gradient(16, 12, QImage::Format_Mono), "png")},
      {"cut.png", png.left(png.size() / 2)},
      {"photo.jpg", jpeg},
      {"grey.jpg", Encoded(Gradient(16, 16, QImage::Format_Grayscale8), "jpeg", 70)},
      {"cut.jpg", jpeg.left(jpeg.size() / 2)},
      {"photo.bmp", Encoded(Gradient(9, 7, QImage::Format_RGB32), "bmp")},
      {"photo.gif", QByteArray("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00"
                               "!\xf9\x04\x01\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00"
                               "\x01\x00\x00\x02\x02D\x01\x00;",
                               43)},
      {"claims.png", WithAChunkClaiming(png, 0x7FFFFFFF)},
  };
  for (const Seed& seed : seeds) {
    // An empty encoding means the format could not be written; the run stops at the first failure,
    // leaving earlier seeds saved.
    if (seed.bytes.isEmpty() || !Save(folder, QString::fromLatin1(seed.name), seed.bytes)) {
      std::fprintf(stderr, "photo_seeds: cannot make %s\n", seed.name);
      return 1;
    }
  }
  return 0;
}

// Writes the program icon as a PNG file for the desktop entry:
//   quillon_icon_tool <output.png> <size>
#include <QString>
#include <cstdio>

#include "artwork/programicon.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <output.png> <size>\n", argv[0]);
    return 2;
  }
  bool ok = false;
  const int size = QString::fromLocal8Bit(argv[2]).toInt(&ok);
  if (!ok || size < 16 || size > 1024) {
    std::fprintf(stderr, "size must be 16 to 1024\n");
    return 2;
  }
  if (!quillon::DrawProgramIcon(size).save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}

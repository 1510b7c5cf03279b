#pragma once

#include <QByteArray>
#include <QImage>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include "project/project.h"
#include "tests/support/pngchunks.h"

namespace quillon::testing {

// A photo-like picture with smooth changes in every channel.
QImage GradientPicture(int width, int height);

// The picture file's bytes in the given format ("PNG", "JPG", "BMP").
QByteArray EncodedPicture(const QImage& picture, const char* format);

// A project with every field away from its default and a small JPEG photo.
Project FullProject();

// project.json of a valid project without a photo, as an object to spoil.
QJsonObject ValidDescription();

// Writes bytes to a file in `folder`; returns its path.
QString WriteFile(const QString& folder, const QString& name, const QByteArray& bytes);
QByteArray ReadFile(const QString& path);

// Runs a program to its end; its exit code, or -1 when it could not start.
struct ProgramRun {
  int exitCode = -1;
  QByteArray out;
  QByteArray err;
};
ProgramRun RunProgram(const QString& program, const QStringList& arguments);

}  // namespace quillon::testing

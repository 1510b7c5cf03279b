#pragma once

#include <QString>

namespace quillon {

// Kinds of file whose folder is remembered separately: a user keeps photos in
// one place, pictures for printing in another, plots and boards elsewhere.
namespace file_kind {
inline const char* const kPicture = "picture";
inline const char* const kPlot = "plot";
inline const char* const kGerber = "gerber";
inline const char* const kPhoto = "photo";
}  // namespace file_kind

// The folder a file dialog for this kind starts in: the one the last file of
// the kind was chosen in, while it exists; otherwise `fallback`.
QString StartFolderFor(const char* kind, const QString& fallback);

// Remembers the folder of a chosen file for the next dialog of its kind.
void RememberFolderOf(const char* kind, const QString& chosenPath);

}  // namespace quillon

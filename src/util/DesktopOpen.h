#ifndef VQ_DESKTOPOPEN_H
#define VQ_DESKTOPOPEN_H

#include <QString>

namespace vq {

// Whether the file is a document that the desktop may be handed: a regular
// file without an execute permission whose name and content both say a
// document of the kinds the desktop shows (PDF, pictures but SVG, sound,
// video, office documents, plain text, the title's web pages), and no
// script or launcher written as text.
// A title's files reach the desktop only when this is true; anything else
// could start a program.
bool isDesktopDocument(const QString &path);

// Hands an existing local file to the desktop's application for its kind,
// with the wait cursor on while the desktop takes it. A file that is not a
// document the desktop may be handed (isDesktopDocument) is refused: false,
// nothing started.
bool openFileOnDesktop(const QString &path);

} // namespace vq

#endif

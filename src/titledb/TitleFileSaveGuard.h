#ifndef VQ_TITLEFILESAVEGUARD_H
#define VQ_TITLEFILESAVEGUARD_H

#include <QPointer>
#include <QString>

namespace vq {

class VarnelFile;

// Notes a file of the open title that is about to be written whole through
// QSaveFile (an exercise's configuration) in the title's pending files for
// as long as the guard lives: a run killed inside the commit leaves the
// writer's temporary file beside it, and the title removes that when it
// opens again. Made before the QSaveFile, so that it goes after it. Nothing
// is noted without a writable open title or for a file outside its folder.
class TitleFileSaveGuard
{
public:
    explicit TitleFileSaveGuard(const QString &path);
    ~TitleFileSaveGuard();
    TitleFileSaveGuard(const TitleFileSaveGuard &) = delete;
    TitleFileSaveGuard &operator=(const TitleFileSaveGuard &) = delete;

private:
    QPointer<VarnelFile> title;
    QString path;
};

} // namespace vq

#endif

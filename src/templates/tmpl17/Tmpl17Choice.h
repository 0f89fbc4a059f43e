#ifndef VQ_TMPL17CHOICE_H
#define VQ_TMPL17CHOICE_H

#include "templates/common/FileSelectValue.h"

#include <QString>

namespace vq {

// One choice of a gap: its text and its picture. The picture cell of the
// configurator's table is bound to picture: picture.local is set when the
// path was picked rather than typed (a path with "://" never is), and
// picture.path is relative to the exercise folder, empty for a text choice.
struct Tmpl17Choice
{
    Tmpl17Choice(const QString &value, const QString &picturePath) : value(value)
    {
        setFileSelectPath(picture, picturePath);
    }
    bool picked() const { return picture.local; }
    const QString &picturePath() const { return picture.path; }

    QString value;
    FileSelectValue picture;
};

} // namespace vq

#endif

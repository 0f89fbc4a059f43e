#include "templates/tmpl8/FileSelectWithVal.h"

namespace vq {

namespace {

// The value starts read-only with no name; the cell shows it at once, which
// makes it empty and editable.
FileSelectValue *fileSelectWithValStart(FileSelectValue *value)
{
    value->local = true;
    value->path.clear();
    return value;
}

} // namespace

FileSelectWithVal::FileSelectWithVal(const QString &caption, QString *lastFolder, const QString &filter,
                                     const QDir &exerciseDir, const QString &kind, QSize maxImageSize)
    : FileSelectValue(),
      FileSelect(fileSelectWithValStart(this), caption, lastFolder, filter, exerciseDir, kind, maxImageSize)
{
}

FileSelectWithVal::~FileSelectWithVal() = default;

} // namespace vq

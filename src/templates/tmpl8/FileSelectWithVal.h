#ifndef VQ_FILESELECTWITHVAL_H
#define VQ_FILESELECTWITHVAL_H

#include "templates/common/FileSelect.h"
#include "templates/common/FileSelectValue.h"

namespace vq {

// A file-name cell that holds its own value: the rows of template 8 keep no
// record of their own for the picture name.
class FileSelectWithVal : private FileSelectValue, public FileSelect
{
public:
    FileSelectWithVal(const QString &caption, QString *lastFolder, const QString &filter, const QDir &exerciseDir,
                      const QString &kind, QSize maxImageSize);
    ~FileSelectWithVal() override;

    const FileSelectValue &value() const { return *this; }
};

} // namespace vq

#endif

#ifndef VQ_IMPORTXMLINPUT_H
#define VQ_IMPORTXMLINPUT_H

#include "interchange/ImportXMLCorrectionItem.h"

#include <QIODevice>

namespace vq {

// Presents a file with every correction of the list applied and, when asked,
// every byte that XML does not allow read as "~". The list must not change
// while the device is in use: its size is computed once.
class ImportXMLInput : public QIODevice
{
    Q_OBJECT
public:
    ImportXMLInput(QIODevice *source, const ImportXMLCorrectionList *items, bool replaceInvalid,
                   QObject *parent = nullptr);
    ~ImportXMLInput() override;

    bool isSequential() const override;
    qint64 size() const override;
    // Reads from the source; with replaceInvalid every invalid byte of what
    // was read becomes "~". Returns what the source's read returned.
    qint64 readSource(char *data, qint64 maxSize);

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 maxSize) override;

private:
    QIODevice *source;
    const ImportXMLCorrectionList *items;
    bool replaceInvalid;
    qint64 presentedSize;
};

} // namespace vq

#endif

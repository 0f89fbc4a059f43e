#ifndef VQ_ADMINRECORDREMOVER_H
#define VQ_ADMINRECORDREMOVER_H

#include <QByteArray>
#include <QFile>
#include <QString>

class QWidget;

namespace vq {

// Takes the "admin" line of one user and the first "admin_login" line out of
// an INI file, leaving an empty line in their place and every other byte as
// it was. The file stays open from construction to apply (or destruction)
// only when such an "admin" line was found.
class AdminRecordRemover : public QFile
{
public:
    AdminRecordRemover(const QString &path, const QString &userName);

    bool removesLoginLine() const { return loginLineCut; }

    // Writes the cut file beside the old one and renames it into place, so
    // that a failure leaves the old file byte for byte. Reports a failure
    // under "Chyba" with an OK button.
    bool apply(QWidget *parent);

private:
    QByteArray content;
    int firstCut = -1;
    bool loginLineCut = false;
};

} // namespace vq

#endif

#ifndef VQ_NETERRORINFO_H
#define VQ_NETERRORINFO_H

#include <QByteArray>
#include <QString>

class QWidget;

namespace vq {

// Why a network operation of the title downloads failed: the text for the
// user (empty: no error) and, when the server sent an HTML page instead of
// the data asked for, that page. incomplete: the download came as far as
// its files, and some of them did not arrive whole.
struct NetErrorInfo
{
    QString message;
    QByteArray page;
    bool incomplete = false;
};

// Shows a failure: nothing for an empty message, a critical box otherwise,
// titled "Stahování nebylo dokončeno" for an incomplete download and title
// for any other; with a page, the box offers "Zobrazit", which shows the
// page in a browser window that runs nothing of it and loads nothing.
void showNetErrorMessage(const NetErrorInfo &error, QWidget *parent, const QString &title);

} // namespace vq

#endif

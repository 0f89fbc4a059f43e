#include "titles/TitleDownload.h"

#include "mainwindow/MainWindow.h"
#include "util/PathConfinement.h"

#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>

namespace vq {

namespace {

QString titleDownloadText(const char *text)
{
    return QCoreApplication::translate("TitleDownload", text);
}

} // namespace

bool downloadTitleModal(const QString &archive, const QString &folder, const QString &caption,
                        NetErrorReply *reply, bool dataOnly)
{
    Q_UNUSED(caption);
    Q_UNUSED(dataOnly);
    NetErrorReply result;
    // The archive's path comes from a title or a request: it must name a
    // file below the server's documents folder, never leave it.
    if (resolveInside(QStringLiteral("/documents"), archive).isEmpty()) {
        result.code = TitleDownloadBadName;
        result.text = titleDownloadText("Neplatný název archivu titulu: %1").arg(archive);
    } else if (folder.isEmpty() || !QDir().mkpath(folder)) {
        result.code = TitleDownloadBadFolder;
        result.text = titleDownloadText("Nepodařilo se vytvořit složku\n%1").arg(QDir::toNativeSeparators(folder));
    } else {
        result.code = TitleDownloadNoService;
        result.text = titleDownloadText("Titul %1 nelze stáhnout: stahování titulů není v této verzi k dispozici.")
                          .arg(archive);
    }
    if (reply)
        *reply = result;
    return !result.isError();
}

void showNetErrorMessage(const NetErrorReply &reply, const QString &caption)
{
    const QString text = reply.text.isEmpty() ? titleDownloadText("Chyba sítě %1.").arg(reply.code) : reply.text;
    MainWindow::critical(MainWindow::dialogParent(), caption, text, QMessageBox::Ok);
}

} // namespace vq

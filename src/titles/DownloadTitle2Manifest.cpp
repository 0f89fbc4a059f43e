/*
 * Turns the reply of a manifest request into a checked file list or a message for the user, and
 * formats byte counts for size captions. readManifestReply branches on the request's state and
 * compares the name inside a parsed reply with the expected title. sizeCaption builds on
 * byteCountText, and nothing is kept between calls.
 */
#include "titles/DownloadTitle2.h"

#include "net/http/NetObjAlter.h"
#include "util/HtmlPage.h"

#include <QCoreApplication>

namespace vq {

namespace {

QString manifestText(const char *text)
{
    return QCoreApplication::translate("DownloadTitle2", text);
}

} // namespace

TitleFileList DownloadTitle2::readManifestReply(NetErrorInfo *error, const NetObjAlter *request,
                                                const QByteArray &reply, const QString &expectedName)
{
    NetErrorInfo result;
    TitleFileList list;
    // A null request maps to -1 and so lands in the default branch, which tests the pointer again
    // before using it.
    switch (request ? request->state() : -1) {
    case 0: {
        list = TitleFileList(reply);
        if (list.isValid()) {
            const QString name = QString::fromUtf8(list.name);
            // The name must be the expected one followed by a dot, compared without case. For
            // "ab/cd", "AB/cd.ef" passes, "ab/cde.ef" fails at the dot and "ab/cd" at the size
            // test, which also keeps at() in range.
            if (name.size() <= expectedName.size() || name.at(expectedName.size()) != QLatin1Char('.')
                || name.left(expectedName.size()).toLower() != expectedName.toLower()) {
                list = TitleFileList();
                result.message = manifestText("Načtené informace patří jinému titulu.");
            }
        } else if (isHtmlPage(reply)) {
            result.message = manifestText("Místo informací o titulu se načetl neznámý html soubor. Prosím prověřte "
                                          "konfiguraci firewallu/proxy.");
            result.page = reply;
        } else {
            result.message = manifestText("Načtené informace o titulu mají neznámý formát.");
        }
        break;
    }
    case 1:
        result.message = manifestText("Titul \"%1\" nebyl na serveru nalezen.\n\nPro odstranění chyby můžete "
                                      "zkusit\ntitul smazat a poté stáhnout znovu.")
                             .arg(expectedName);
        break;
    case 2:
        result.message = manifestText("Načtení informací o titulu skončilo HTTP-statusem %1.\nPokud je Vaše "
                                      "připojení k internetu v pořádku,\nzkuste ještě prověřit nastavení "
                                      "firewallu\na antivirového programu.")
                             .arg(request->httpStatus());
        break;
    default:
        result.message = request ? request->errorString(manifestText("Načtení informací o titulu skončilo"))
                                 : manifestText("Načtení informací o titulu skončilo");
        break;
    }
    // A message voids the list, so the caller gets either a valid list or a reason.
    if (!result.message.isEmpty())
        list = TitleFileList();
    if (error)
        *error = result;
    return list;
}

QString DownloadTitle2::byteCountText(qint64 bytes)
{
    // Adding half a unit rounds the quotient: 2500000 gives "3 MB", while 1999999 misses this
    // limit and reads "2000 KB".
    if (bytes > 1999999)
        return manifestText("%1 MB").arg((bytes + 500000) / 1000000);
    if (bytes > 1999)
        return manifestText("%1 KB").arg((bytes + 500) / 1000);
    return manifestText("%1 B").arg(bytes);
}

QString DownloadTitle2::sizeCaption(qint64 total, qint64 remaining)
{
    QString text = QStringLiteral("  ") + byteCountText(total);
    if (remaining == 0)
        text += manifestText("  (staženo kompletně)");
    else if (remaining > 0)
        text += manifestText("  (zbývá stáhnout %1)").arg(byteCountText(remaining));
    return text;
}

} // namespace vq

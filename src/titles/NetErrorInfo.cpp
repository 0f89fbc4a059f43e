/*
 * Presents a failed network operation in up to two dialogs, run one after the other. The message
 * box comes first, and the page the server sent opens in a browser window only if the user asks
 * for it there.
 */
#include "titles/NetErrorInfo.h"

#include "app/Prompts.h"
#include "net/Browser.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace vq {

void showNetErrorMessage(const NetErrorInfo &error, QWidget *parent, const QString &givenTitle)
{
    if (error.message.isEmpty())
        return;
    // The same words as the download's own closing message.
    const QString title = error.incomplete
                              ? QCoreApplication::translate("TitleCatalogTitleDownload", "Stahování nebylo dokončeno")
                              : givenTitle;
    // Without a page there is nothing more to offer, so a plain box is enough.
    if (error.page.isEmpty()) {
        prompts::critical(parent, title, error.message, QMessageBox::Ok);
        return;
    }
    QMessageBox box(QMessageBox::Critical, title, error.message, QMessageBox::Ok, parent);
    QPushButton *show =
        box.addButton(QCoreApplication::translate("NetErrorInfo", "Zobrazit"), QMessageBox::ActionRole);
    prompts::runOnDialogStack(&box);
    // OK and closing the box both end here.
    if (box.clickedButton() != show)
        return;
    // The bytes are read as UTF-8, whatever character set the page declares.
    Browser browser(nullptr, QUrl(), QString::fromUtf8(error.page), Browser::ForeignPage);
    prompts::runOnDialogStack(&browser);
}

} // namespace vq

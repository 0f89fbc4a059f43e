// Program data that is fetched when it is first needed: the formula renderer
// (MathJax) for web views and the OCR language data.
#include "MainWindow.h"

#include "app/VarnelSettings.h"
#include "net/ZipDownload.h"

#include <QDir>
#include <QFileInfo>

namespace vq {

// The path must begin with '/'. Trailing slashes of the configured server are cut, so a setting
// that ends in "//" still gives an address with a single slash before "resources".
QUrl MainWindow::dataDownloadUrl(const QString &path)
{
    QString server = settingsStore()
                         ->value(QStringLiteral("dataDownloadServer"), QStringLiteral("https://data.folvex.cz"))
                         .toString()
                         .trimmed();
    while (server.endsWith(QLatin1Char('/')))
        server.chop(1);
    return QUrl(server + path);
}

// A sibling of the application folder: for an appFolder of "/opt/vq/bin" the result is
// "/opt/vq/mathjax". The ".." is removed in the text alone, so the folder need not exist yet.
QString MainWindow::mathJaxFolder()
{
    return QDir::cleanPath(appFolder + QStringLiteral("/../mathjax"));
}

// mathJaxState is 0 while nothing is decided, 1 when the script is on disk or its download was
// agreed to, and 2 after a refusal or a failed start. The question is asked only in state 0, so a
// page with many formulas does not repeat it.
QString MainWindow::ensureMathJax()
{
    const QString folder = mathJaxFolder();
    const QString script = folder + QStringLiteral("/MathJax.js");
    // A copy on disk (the installation lays out the packaged MathJax) is used
    // as it is: nothing is fetched and no server is asked about a newer one.
    if (mathJaxState == 0 && QFileInfo::exists(script))
        mathJaxState = 1;
    if (mathJaxState == 0) {
        const int answer = warning(dialogParent(), tr("Stažení složky mathjax"),
                                   tr("Matematický výraz nelze zobrazit, protože na disku chybí %1.\n"
                                      "Složka mathjax bude nyní stažena a vytvořena.")
                                       .arg(QDir::toNativeSeparators(script)),
                                   QMessageBox::Yes | QMessageBox::Cancel);
        mathJaxState = answer == QMessageBox::Yes ? 1 : 2;
        if (mathJaxState == 1)
            startMathJaxDownload(folder);
    }
    // The address is returned in every state, even while the download is still running or after a
    // refusal, so the script may not exist yet when the caller gets it.
    return QStringLiteral("file://") + script + QStringLiteral("?config=VQ");
}

void MainWindow::startMathJaxDownload(const QString &folder)
{
    if (!mathJaxDownload)
        mathJaxDownload = new ZipDownload(QStringLiteral("MathJax"),
                                          dataDownloadUrl(QStringLiteral("/resources/mathjax.zip")),
                                          QStringLiteral("mathjax/"), folder, this);
    // The user who waits for the folder hears why it did not come.
    connect(mathJaxDownload, &ZipDownload::finished, this, [this](int state) {
        if (state == -1)
            critical(dialogParent(), tr("Chyba"), mathJaxDownload->message);
    });
    // The signal is connected before the start, so an early end is not missed. A download that
    // cannot even start is reported here and sets state 2.
    if (!mathJaxDownload->start()) {
        mathJaxState = 2;
        critical(dialogParent(), tr("Chyba"), mathJaxDownload->message);
    }
}

// The result tells only whether an error was reported: true also comes back when the user
// declines, or while the download runs, so it does not mean that the data is on disk.
bool MainWindow::ensureTessdata()
{
    if (tessdataDownload) {
        switch (tessdataDownload->state) {
        case 0:
            warning(dialogParent(), tr("Stahování složky tessdata"),
                    tr("Stahování dat pro OCR právě probíhá, zkuste to prosím za chvíli znovu."));
            return true;
        case -1:
            critical(dialogParent(), tr("Chyba"), tessdataDownload->message);
            return false;
        // Any other state falls through to the question, and the existing download object is then
        // started again.
        default:
            break;
        }
    }
    const int answer = warning(dialogParent(), tr("Stažení složky tessdata"),
                               tr("Rozpoznání textu nelze provést, protože na disku chybí složka tessdata. "
                                  "Bude nyní stažena a vytvořena."),
                               QMessageBox::Yes | QMessageBox::Cancel);
    if (answer != QMessageBox::Yes)
        return true;
    // The target is worked out from the working directory at the moment the object is first
    // created; later starts keep that folder.
    if (!tessdataDownload)
        tessdataDownload = new ZipDownload(QStringLiteral("OCR"),
                                           dataDownloadUrl(QStringLiteral("/resources/tessdata.zip")),
                                           QStringLiteral("tessdata/"),
                                           QDir::cleanPath(QDir::current().absoluteFilePath(
                                               QStringLiteral("../tessdata"))),
                                           this);
    if (!tessdataDownload->start()) {
        critical(dialogParent(), tr("Chyba"), tessdataDownload->message);
        return false;
    }
    return true;
}

} // namespace vq

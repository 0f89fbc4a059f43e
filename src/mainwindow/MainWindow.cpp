#include "MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace vq {

int MainWindow::homeMode = 0;

MainWindow *&MainWindow::instanceRef()
{
    static MainWindow *window = nullptr;
    return window;
}

QString &MainWindow::docFolderRef()
{
    static QString folder;
    return folder;
}

QString &MainWindow::documentsDirRef()
{
    static QString folder;
    return folder;
}

QString &MainWindow::homeDocumentsDirRef()
{
    static QString folder;
    return folder;
}

MainWindow *MainWindow::instance(const QString &controlKey)
{
    MainWindow *&window = instanceRef();
    if (window)
        return window;
    const QString appDir = QCoreApplication::applicationDirPath();
    documentsDirRef() = QDir::cleanPath(appDir + QStringLiteral("/../documents"));
    QDir().mkpath(documentsDirRef());
    // The window registers itself in its constructor before anything there can
    // ask for the singleton.
    new MainWindow(controlKey);
    return window;
}

MainWindow *MainWindow::instance()
{
    return instanceRef() ? instanceRef() : instance(QString());
}

bool MainWindow::exists()
{
    return instanceRef() != nullptr;
}

MainWindow::MainWindow(const QString &key, QWidget *parent)
    : QMainWindow(parent), controlKey(key)
{
    instanceRef() = this;
    setWindowTitle(QStringLiteral("Folvex"));
    homeDocumentsDirRef() = QDir::cleanPath(
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/Folvex"));
}

MainWindow::~MainWindow()
{
    if (instanceRef() == this)
        instanceRef() = nullptr;
}

QString MainWindow::documentsDir()
{
    return documentsDirRef();
}

QString MainWindow::homeDocumentsDir()
{
    return homeDocumentsDirRef();
}

QString MainWindow::docFolderPath(bool home)
{
    const QString folder = docFolderRef();
    if (!home)
        return folder + QLatin1Char('/');
    return homeDocumentsDirRef() + QLatin1Char('/') + QFileInfo(folder).fileName() + QLatin1Char('/');
}

void MainWindow::setDocFolder(const QString &folder, int mode)
{
    docFolderRef() = folder;
    homeMode = mode;
}

QString MainWindow::relativeFilePath(const QString &filePath, const QDir &folder)
{
    const QString rel = folder.relativeFilePath(filePath);
    if (rel.isEmpty() || QDir::isAbsolutePath(rel) || rel == QLatin1String("..")
        || rel.startsWith(QLatin1String("../")))
        return QString();
    return rel;
}

QString MainWindow::currentUserLogin() const
{
    return userLogin;
}

void MainWindow::setCurrentUserLogin(const QString &login)
{
    userLogin = login;
}

bool MainWindow::isSnapToPointsOn()
{
    return false;
}

void MainWindow::showHelpPage(const QString &page)
{
    Q_UNUSED(page);
}

} // namespace vq

#include "moc_MainWindow.cpp"

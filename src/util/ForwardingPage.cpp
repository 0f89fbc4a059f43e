#include "util/ForwardingPage.h"

#include "app/ApplicationEnd.h"
#include "util/TimeScale.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <QTimer>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vq {

namespace {

// A cold browser start on a slow shared computer takes tens of seconds, and
// the desktop may start the browser only after it has looked at the page: it
// is read well within two minutes. Until then it lies where only the user can
// read it, so keeping it a while longer costs nothing; going too early would
// leave the browser without the page.
constexpr int pageLifetimeMs = 120 * 1000;

const char pageFolderPrefix[] = "folvex-page-";
const char pageFileName[] = "page.html";

// Characters of an encoded address that a script's string keeps as they are.
const char scriptStringCharacters[] = "-._~:/?#[]@!$&()*+,;=%";

// The folders that hold the pages: the user's runtime folder (owner-only,
// emptied when the user logs out) when there is one, and the temporary folder.
// A temporary folder that does not exist reads empty.
QStringList pageBases()
{
    QStringList bases;
    for (const QString &folder :
         {QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation), QDir::tempPath()}) {
        if (QDir::isAbsolutePath(folder) && !bases.contains(folder))
            bases << folder;
    }
    return bases;
}

// A folder name as writeForwardingPage makes them (mkdtemp's six letters).
bool isPageFolderName(const QString &name)
{
    static const QRegularExpression form(QStringLiteral("^%1[A-Za-z0-9]{6}$").arg(QLatin1String(pageFolderPrefix)));
    return form.match(name).hasMatch();
}

// Whether the folder is a real folder (no link) of this user; its age in
// milliseconds when it is.
bool ownPageFolder(const QString &folder, qint64 *ageMs)
{
    struct stat facts;
    if (::lstat(QFile::encodeName(folder).constData(), &facts) != 0 || !S_ISDIR(facts.st_mode)
        || facts.st_uid != ::geteuid())
        return false;
    const qint64 madeMs = qint64(facts.st_mtim.tv_sec) * 1000 + facts.st_mtim.tv_nsec / 1000000;
    *ageMs = QDateTime::currentMSecsSinceEpoch() - madeMs;
    return true;
}

// Removes the pages older than their time: those that a run which ended
// first (quit or killed) left behind. A younger one may be a running copy's
// (a second window is a process of its own) whose browser has yet to read it.
void sweepOldPages()
{
    const qint64 lifetime = forwardingPageLifetimeMs();
    for (const QString &base : pageBases()) {
        DIR *listing = ::opendir(QFile::encodeName(base).constData());
        if (!listing)
            continue;
        while (const dirent *entry = ::readdir(listing)) {
            const QString name = QFile::decodeName(entry->d_name);
            if (!isPageFolderName(name))
                continue;
            const QString folder = base + QLatin1Char('/') + name;
            qint64 age = 0;
            if (ownPageFolder(folder, &age) && age >= lifetime)
                removeForwardingPage(folder + QLatin1Char('/') + QLatin1String(pageFileName));
        }
        ::closedir(listing);
    }
}

// At the program's end the pages of ended runs go too. A page of this run
// that is younger than its time stays: the browser may still be starting, and
// the next run removes it.
void registerExitSweep()
{
    static bool registered = false;
    if (!registered) {
        applicationend::add(sweepOldPages);
        registered = true;
    }
}

QByteArray scriptString(const QByteArray &encoded)
{
    QByteArray out = "\"";
    for (const char c : encoded) {
        const uchar u = uchar(c);
        if ((u < 0x80 && std::isalnum(u)) || (c != '\0' && std::strchr(scriptStringCharacters, c)))
            out += c;
        else
            out += "\\u00" + QByteArray::number(u, 16).rightJustified(2, '0');
    }
    return out + '"';
}

QByteArray attributeText(const QByteArray &encoded)
{
    QByteArray out;
    for (const char c : encoded) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c;
        }
    }
    return out;
}

bool writeAll(int fd, const QByteArray &bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        done += wrote;
    }
    return true;
}

// A new owner-only folder in base; empty, with the reason in error, when
// none could be made.
QString makePageFolder(const QString &base, QString *error)
{
    QByteArray pattern = QFile::encodeName(base + QLatin1Char('/') + QLatin1String(pageFolderPrefix)) + "XXXXXX";
    if (!::mkdtemp(pattern.data())) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return QString();
    }
    return QFile::decodeName(pattern);
}

// Writes the page at path, which must not exist yet; false with the reason
// in error.
bool writePageFile(const QString &path, const QByteArray &html, QString *error)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          S_IRUSR | S_IWUSR);
    if (fd < 0) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // The mask may have taken the owner's bits; nobody else gets any.
    const bool written = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && writeAll(fd, html);
    const int failure = errno;
    if (::close(fd) != 0 || !written) {
        *error = QString::fromLocal8Bit(std::strerror(written ? errno : failure));
        ::unlink(QFile::encodeName(path).constData());
        return false;
    }
    return true;
}

} // namespace

int forwardingPageLifetimeMs()
{
    return scaledMs(pageLifetimeMs);
}

QByteArray forwardingPageHtml(const QUrl &address)
{
    const QByteArray encoded = address.toEncoded();
    const QByteArray attribute = attributeText(encoded);
    return "<!DOCTYPE html>\n"
           "<html lang=\"cs\">\n"
           "<head>\n"
           "<meta charset=\"utf-8\">\n"
           "<title>Folvex</title>\n"
           "<script>window.location.replace("
        + scriptString(encoded)
        + ");</script>\n"
          "<noscript><meta http-equiv=\"refresh\" content=\"0; url="
        + attribute
        + "\"></noscript>\n"
          "</head>\n"
          "<body><p><a href=\""
        + attribute + "\">" + QCoreApplication::translate("vq::ForwardingPage", "Pokračovat na stránku").toUtf8()
        + "</a></p></body>\n"
          "</html>\n";
}

QString writeForwardingPage(const QUrl &address, QString *error)
{
    sweepOldPages();
    registerExitSweep();
    const QByteArray html = forwardingPageHtml(address);
    QString reason = QCoreApplication::translate("vq::ForwardingPage", "chybí dočasná složka");
    for (const QString &base : pageBases()) {
        QString failure;
        const QString folder = makePageFolder(base, &failure);
        if (folder.isEmpty()) {
            reason = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(base), failure);
            continue;
        }
        const QString page = folder + QLatin1Char('/') + QLatin1String(pageFileName);
        if (!writePageFile(page, html, &failure)) {
            ::rmdir(QFile::encodeName(folder).constData());
            reason = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(page), failure);
            continue;
        }
        QTimer::singleShot(forwardingPageLifetimeMs(), QCoreApplication::instance(),
                           [page] { removeForwardingPage(page); });
        return page;
    }
    if (error)
        *error = reason;
    return QString();
}

void removeForwardingPage(const QString &pagePath)
{
    const QFileInfo page(pagePath);
    const QString folder = page.absolutePath();
    qint64 age = 0;
    if (page.fileName() != QLatin1String(pageFileName) || !isPageFolderName(QFileInfo(folder).fileName())
        || !ownPageFolder(folder, &age))
        return;
    ::unlink(QFile::encodeName(page.absoluteFilePath()).constData());
    ::rmdir(QFile::encodeName(folder).constData());
}

} // namespace vq

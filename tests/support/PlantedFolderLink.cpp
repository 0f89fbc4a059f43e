/*
 * Plants a symbolic link where the program expects a real folder, and lets a test check afterwards
 * that the program refused it. The constructor does all the planting and sets valid only at its
 * end, so isValid() is to be asked first. Then targetEntries() shows whether anything was written
 * through the link, and stands() whether it was replaced.
 */
#include "PlantedFolderLink.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

namespace vqtest {

PlantedFolderLink::PlantedFolderLink(const QString &titleFolder, const QString &level, bool inside)
    : target(inside ? QDir::cleanPath(titleFolder + QStringLiteral("/jinde")) : outside.path())
    , link(QDir::cleanPath(titleFolder + QLatin1Char('/') + level))
{
    // isDir() follows links, so the link test is needed: a link to a folder is removed as a file,
    // and only a real folder is emptied and removed.
    const QFileInfo there(link);
    if ((there.isDir() && !there.isSymLink() && !QDir(link).removeRecursively())
        || ((there.isSymLink() || there.isFile()) && !QFile::remove(link))) {
        qWarning("%s cannot be cleared for the link", qPrintable(link));
        return;
    }
    if (!outside.isValid() || !QDir().mkpath(target) || !QDir().mkpath(QFileInfo(link).path())
        || !QFile::link(target, link)) {
        qWarning("the link %s to %s cannot be planted", qPrintable(link), qPrintable(target));
        return;
    }
    valid = true;
}

void PlantedFolderLink::addRows(const QStringList &levels)
{
    QTest::addColumn<QString>("level");
    QTest::addColumn<bool>("inside");
    for (const QString &level : levels) {
        QTest::addRow("%s linked out of the title", qPrintable(level)) << level << false;
        QTest::addRow("%s linked inside the title", qPrintable(level)) << level << true;
    }
}

QStringList PlantedFolderLink::targetEntries() const
{
    QStringList entries;
    QDirIterator it(target, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << QDir(target).relativeFilePath(it.next());
    // The iterator promises no order; sorted lists can be compared.
    entries.sort();
    return entries;
}

bool PlantedFolderLink::stands() const
{
    // A link that now leads elsewhere does not count as standing.
    return QFileInfo(link).isSymLink() && QFileInfo(link).symLinkTarget() == QFileInfo(target).absoluteFilePath();
}

QString PlantedFolderLink::refusalFor(const QString &folder) const
{
    const QString wanted = QDir::toNativeSeparators(QDir::cleanPath(folder));
    // With the link at "images", a wish for "images" itself gets this text, and one for "images/a"
    // gets the one below, which names both folders.
    if (QDir::cleanPath(folder) == link)
        return QStringLiteral("Složka \"%1\" je odkazem na jinou složku, nelze do ní zapisovat.").arg(wanted);
    return QStringLiteral("Složka \"%1\" je odkazem na jinou složku, nelze v ní vytvořit složku \"%2\".")
        .arg(QDir::toNativeSeparators(link), wanted);
}

} // namespace vqtest

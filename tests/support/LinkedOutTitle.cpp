/*
 * Builds a title and a neighbouring outside folder in one temporary folder and opens the title as
 * the program's own. plant() then writes the outside file and puts a relative symbolic link into
 * the title; the later checks look at that link and at the outside folder.
 */
#include "LinkedOutTitle.h"

#include "NewTitle.h"
#include "TempTitleDir.h"

#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"

#include <QFile>
#include <QtTest>
#include <QFileInfo>

namespace vqtest {

namespace {

const char exercisePath[] = "swf/user_swf/exc0001";

} // namespace

LinkedOutTitle::LinkedOutTitle()
{
    const QString folder = titleFolder();
    const QString path = folder + QStringLiteral("/t.vq");
    // The first failing step ends the setup, with valid false and no title open.
    if (!box.isValid() || !QDir().mkpath(folder) || !QDir().mkpath(box.filePath(QStringLiteral("outside")))
        || !makeTitleFile(path, QStringLiteral("Odkazy"), 1024, 768))
        return;
    vq::titlecontext::setDocFolder(folder, 0);
    title = new vq::VarnelFile(path);
    vq::openTitle = title;
    valid = title->hasConnection();
    if (!valid)
        qWarning("the title %s did not open", qPrintable(path));
}

LinkedOutTitle::~LinkedOutTitle()
{
    // The shared pointer is cleared before the title is deleted, so it never points to a deleted
    // object.
    vq::openTitle = nullptr;
    delete title;
    vq::titlecontext::setDocFolder(QString(), 0);
}

QString LinkedOutTitle::titleFolder() const
{
    return box.filePath(QStringLiteral("title"));
}

QString LinkedOutTitle::outsideFolder() const
{
    return box.filePath(QStringLiteral("outside"));
}

QDir LinkedOutTitle::exerciseFolder() const
{
    return QDir(titleFolder() + QLatin1Char('/') + QLatin1String(exercisePath));
}

bool LinkedOutTitle::plant(const QString &name, const QByteArray &outsideBytes, Link link)
{
    const QString exercise = exerciseFolder().path();
    if (link == Link::File) {
        outside = box.filePath(QStringLiteral("outside/bashrc"));
        linkPath = exercise + QLatin1Char('/') + name;
        // The target counts from the link's own folder, title/swf/user_swf/exc0001: four steps up
        // lead to the temporary folder.
        if (!QDir().mkpath(exercise) || writeFileAt(outside, outsideBytes).isEmpty()
            || !QFile::link(QStringLiteral("../../../../outside/bashrc"), linkPath)) {
            qWarning("the link %s was not planted", qPrintable(linkPath));
            return false;
        }
    } else {
        outside = box.filePath(QStringLiteral("outside/")) + name;
        linkPath = exercise;
        // Only the parent is made, because QFile::link does not replace an existing exc0001. From
        // user_swf three steps up are enough.
        if (!QDir().mkpath(QFileInfo(exercise).absolutePath()) || writeFileAt(outside, outsideBytes).isEmpty()
            || !QFile::link(QStringLiteral("../../../outside"), linkPath)) {
            qWarning("the link %s was not planted", qPrintable(linkPath));
            return false;
        }
    }
    return QFileInfo(linkPath).isSymLink();
}

QStringList LinkedOutTitle::outsideFiles() const
{
    return filesBelow(outsideFolder());
}

bool LinkedOutTitle::linkStands() const
{
    // This asks about the entry itself, not its target: once a real file or folder has taken the
    // link's place, it is false.
    return !linkPath.isEmpty() && QFileInfo(linkPath).isSymLink();
}

void LinkedOutTitle::addLinkRows()
{
    QTest::addColumn<LinkedOutTitle::Link>("link");
    QTest::addColumn<QString>("reason");
    QTest::newRow("file a link out") << Link::File << QStringLiteral("na místě souboru je odkaz nebo složka");
    QTest::newRow("exercise folder a link out") << Link::Folder << QStringLiteral("cesta vede mimo složku titulu");
}

} // namespace vqtest

#ifndef VQTEST_TEACHERLIBRARYFIXTURE_H
#define VQTEST_TEACHERLIBRARYFIXTURE_H

#include "FakeWsService.h"
#include "LoopbackHttpServer.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace vq {
class ShowDocIndex;
class ShowDocIndexData;
class ShowTabIndex;
} // namespace vq

namespace vqtest {

// The teacher's title library over folders of the documents folder: the
// web service and the documents server on loopback, a title file to copy
// and the folders the test made, removed again. A test class inherits it,
// calls startLibrary() in initTestCase() and removeMadeFolders() in
// cleanup().
class TeacherLibraryFixture
{
protected:
    // Points the program at the local service and server and makes the
    // title to copy; folder names of this run start with the prefix and the
    // process id. False, with a warning, when a step failed.
    bool startLibrary(const QString &prefix);
    // Drops running downloads and held replies and removes what makeFolder
    // made (a link only as a link).
    void removeMadeFolders();

    QString folder(const QString &name) const { return unique + name; }
    // A folder of the documents folder, removed after the test.
    QString makeFolder(const QString &name);
    // A title file (a copy of the one made at the start) with a name,
    // associated files and, when given, the date of its version.
    bool putTitle(const QString &path, const QString &name, const QString &assoc = QString(),
                  const QString &updatedOn = QString()) const;
    // A plain file with a few bytes.
    static bool putBytes(const QString &path, const QByteArray &bytes = QByteArray("bytes"));
    static std::unique_ptr<vq::ShowTabIndex> makeDialog();
    // The record of a folder among the titles.
    static vq::ShowDocIndexData *titleOf(vq::ShowDocIndex *window, const QString &folder);

    FakeWsService service;
    std::unique_ptr<LoopbackHttpServer> documents;
    QTemporaryDir scratch;
    QString docs;
    QString unique;
    QString titleTemplate;
    QStringList made;
};

} // namespace vqtest

#endif

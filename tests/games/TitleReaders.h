#ifndef VQTEST_TITLEREADERS_H
#define VQTEST_TITLEREADERS_H

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

class QGraphicsScene;

namespace vq {
class VarnelFile;
}

namespace vqtest {

// The readers of the game and exercise files of a title, each run as the
// program runs it on a file in an exercise folder of the open title, with
// what it makes of a file that it refuses. The deep-file test and the test
// of bounded reading share them.

// What the games on a page and the configurators say when they cannot read
// their file (the games' text has a soft hyphen).
extern const QString gameFailure;
extern const QString templateFailure;

// The open title and the page scene a reader runs on.
struct ReaderPlace {
    vq::VarnelFile *title = nullptr;
    QGraphicsScene *scene = nullptr;
    // The title's folder: a game on a page names its file from there.
    QString titleFolder;
};

// How a file of the reader nests: a game's root element again and again, or
// an exercise file whose header text is markup nested again and again.
enum class ReaderDocument { Game, Template };

struct TitleReader {
    QString file;   // the file's name in the exercise folder
    ReaderDocument document = ReaderDocument::Game;
    // What the reader made of a file it refuses and the boxes it showed,
    // "{folder}" standing for the exercise folder.
    QString refusedAccount;
    QStringList refusedMessages;
    // False for a reader that the test hands the file's bytes.
    bool readsItsFile = true;
    // What the reader made of the file in the folder, in a few words.
    std::function<QString(const ReaderPlace &, const QString &folder)> read;
};

QMap<QString, TitleReader> titleReaders();

// depth elements named tag, one inside the other, between before and after.
QByteArray nestedXml(const QByteArray &before, const QByteArray &tag, int depth, const QByteArray &after);
// A file of the kind nested depth deep.
QByteArray deepDocument(ReaderDocument document, int depth);
// The parts of a file of the kind that go before and after a text of any
// length that a reader takes whole.
QByteArray textDocumentHead(ReaderDocument document);
QByteArray textDocumentTail(ReaderDocument document);

// The head of an exercise file up to the end of its task, inside its
// workspace.
extern const char exerciseHead[];

} // namespace vqtest

#endif

// The teacher library over a documents folder of 2,000 title folders: the
// window's scan (made with its dialog) and the show event that reads every
// title's descriptive row, beside a plain QDir listing of the same folders
// and a loop of vq::readTitleInfo over their title files, with both ratios
// printed. HOME is a temporary folder, so that neither the user's settings
// nor the user's documents are touched. The preset server list ("-") is not a
// list the window understands, so it says so in a message box on each show:
// the boxes are answered through the modal seam as a user would close them
// (their time is in the scan and show) and named after the figures.

#include "BenchTiming.h"
#include "BenchTitle.h"

#include "app/PrefStore.h"
#include "mainwindow/MainWindow.h"
#include "titledb/VarnelFile.h"
#include "titles/CommonDocIndexData.h"
#include "titles/ShowDocIndex.h"
#include "titles/ShowTabIndex.h"
#include "titles/TitleInfo.h"

#include "ModalAnswerer.h"
#include "titledb/TitleContext.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

const int benchFolders = 2000;
const int benchLibraryRounds = 5;

QString benchMs(double seconds)
{
    return QString::number(seconds * 1000, 'f', 1);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    qputenv("HOME", QFile::encodeName(home.path()));
    QApplication app(argc, argv);
    QTextStream out(stdout);
    vq::loadPreferences();
    vq::MainWindow::instance();
    // Every box of the program answered as Escape would: none blocks the run.
    vqtest::ModalAnswerer answerer;

    const QString docs =
        vq::prefs.flag(vq::PrefFlag::createItemInHome) ? vq::titlecontext::homeDocumentsDir() : vq::titlecontext::documentsDir() + QLatin1Char('/');
    const QString prefix = QStringLiteral("bench_tl%1_").arg(QCoreApplication::applicationPid());
    QDir().mkpath(docs);
    const QString templatePath = home.filePath(QStringLiteral("template.vq"));
    if (!benchMakeEmptyTitle(templatePath)) {
        out << "the title was not made\n";
        return 1;
    }
    QStringList folders;
    QStringList files;
    for (int i = 0; i < benchFolders; ++i) {
        const QString folder = prefix + QString::number(i);
        const QString file = docs + folder + QStringLiteral("/T") + QString::number(i) + QStringLiteral(".vq");
        if (!QDir().mkpath(docs + folder) || !QFile::copy(templatePath, file)) {
            out << "the documents folder could not be laid out\n";
            return 1;
        }
        folders << folder;
        files << file;
    }
    const int before = QDir(docs).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size() - benchFolders;

    QList<double> libraryTimes;
    QList<double> listingTimes;
    QList<double> readingTimes;
    bool complete = true;
    for (int r = 0; r < benchLibraryRounds; ++r) {
        QElapsedTimer timer;
        timer.start();
        {
            // A preset list: the server is not asked.
            vq::ShowTabIndex dialog(0, QStringLiteral("-"));
            dialog.show();
            libraryTimes << timer.nsecsElapsed() / 1e9;
            const vq::ShowDocIndex *window = dialog.libraryWidget();
            int read = 0;
            for (const vq::CommonDocIndexData *record : window->records)
                read += record->infoState == 0 && record->folder.startsWith(prefix) ? 1 : 0;
            if (read != benchFolders)
                complete = false;
        }

        timer.start();
        int listed = 0;
        const QStringList names = QDir(docs).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
        for (const QString &name : names)
            listed += QDir(docs + name)
                          .entryList({QStringLiteral("*.vq"), QStringLiteral("index.*")}, QDir::Files, QDir::Unsorted)
                          .size();
        listingTimes << timer.nsecsElapsed() / 1e9;
        if (listed < benchFolders)
            complete = false;

        timer.start();
        for (const QString &file : qAsConst(files)) {
            QString name, description, published, updatedOn, assoc;
            if (vq::readTitleInfo(name, description, published, updatedOn, assoc, file) != 0)
                complete = false;
        }
        readingTimes << timer.nsecsElapsed() / 1e9;
    }
    for (const QString &folder : qAsConst(folders))
        QDir(docs + folder).removeRecursively();
    if (!complete) {
        out << "not every title was listed and read\n";
        return 1;
    }
    const BenchTimes library = benchOf(libraryTimes);
    const BenchTimes listing = benchOf(listingTimes);
    const BenchTimes reading = benchOf(readingTimes);
    out << "teacher library over " << benchFolders << " title folders (" << before
        << " other folders): scan and show " << benchMs(library.median) << " ms (best " << benchMs(library.best)
        << "), QDir listing " << benchMs(listing.median) << " ms (best " << benchMs(listing.best)
        << "), readTitleInfo loop " << benchMs(reading.median) << " ms (best " << benchMs(reading.best) << ")\n";
    out << "ratio to the listing " << QString::number(library.median / listing.median, 'f', 2)
        << ", ratio to the readTitleInfo loop " << QString::number(library.median / reading.median, 'f', 2) << "\n";
    QStringList boxes;
    for (const vqtest::ModalAnswerer::Shown &shown : answerer.shown())
        boxes << shown.kind + QStringLiteral(" \"") + shown.title + QLatin1Char('"');
    boxes.removeDuplicates();
    out << "boxes answered during the rounds: " << answerer.shown().size()
        << (boxes.isEmpty() ? QString() : QStringLiteral(" (") + boxes.join(QStringLiteral(", ")) + QLatin1Char(')'))
        << "\n";
    return 0;
}

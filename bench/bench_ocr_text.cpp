// Recognises a page of text (rendered in DejaVu Sans, or the picture given
// with --image PATH) through vq::ocrText with "eng": the first call, which
// starts the engine, and warm calls; beside it the tesseract command on the
// same PNG with the same language file and page mode, in the same run.
// Prints both texts, the times and their ratios. The program's working
// folder is laid out as the program finds its data: "../tessdata" holds
// the packaged eng file.
//
// The packaged library recognises with OpenMP threads, which spin while they
// wait for each other: on a busy machine one page can take minutes. Both
// sides share the environment, so OMP_THREAD_LIMIT=1 gives steady figures
// that still compare like with like. At exit the library reports its engine
// as leaked: the program never ends its engines.

#include "mainwindow/OcrText.h"

#include "BenchMedian.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

namespace {

const int ocrBenchWarmRounds = 5;
const int ocrBenchCommandRounds = 3;

const char *const ocrBenchText =
    "The school year begins in September. Every class keeps a diary of its work, and the teacher "
    "writes the plan for each week on the board. On Monday the pupils read a short story and answer "
    "ten questions about it. On Tuesday they measure the length of the corridor, the width of the "
    "windows and the height of the door, and they draw a plan of the classroom at a scale of one to "
    "fifty. On Wednesday the class visits the library in the town square, where each pupil borrows "
    "two books. On Thursday they weigh apples, pears and plums and write the results in a table. "
    "On Friday the best drawings are hung on the wall beside the map of the river and its bridges. "
    "In October the class plants twelve young trees behind the gym and counts the leaves that fall "
    "from the old oak near the gate. The results of 2024 are compared with those of 2023.";

QString ocrBenchPackagedEng()
{
    for (const QString &folder : {QStringLiteral("/usr/share/tesseract-ocr/5/tessdata"),
                                  QStringLiteral("/usr/share/tesseract-ocr/4.00/tessdata")}) {
        const QString path = folder + QStringLiteral("/eng.traineddata");
        if (QFile::exists(path))
            return path;
    }
    return QString();
}

// An A4 page at 150 dpi with the text in paragraphs of 28-pixel DejaVu Sans.
QImage ocrBenchPage()
{
    QImage page(1240, 1754, QImage::Format_RGB32);
    page.fill(Qt::white);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(28);
    QPainter painter(&page);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QRect area = page.rect().adjusted(100, 120, -100, -120);
    painter.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, QString::fromLatin1(ocrBenchText));
    painter.end();
    return page;
}

// The command's text, or a null string when it failed.
QString ocrBenchCommand(const QString &command, const QString &png, const QString &tessdata, double *seconds)
{
    QProcess tesseract;
    QElapsedTimer timer;
    timer.start();
    tesseract.start(command, {png, QStringLiteral("stdout"), QStringLiteral("-l"), QStringLiteral("eng"),
                              QStringLiteral("--psm"), QStringLiteral("6"), QStringLiteral("--tessdata-dir"),
                              tessdata});
    if (!tesseract.waitForFinished(300000) || tesseract.exitStatus() != QProcess::NormalExit
        || tesseract.exitCode() != 0) {
        QTextStream(stderr) << "tesseract failed: " << QString::fromUtf8(tesseract.readAllStandardError()) << "\n";
        return QString();
    }
    *seconds = timer.nsecsElapsed() / 1e9;
    return QString::fromUtf8(tesseract.readAllStandardOutput());
}

QString ocrBenchWords(const QString &text)
{
    return text.simplified();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);

    QString imagePath;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--image") && i + 1 < args.size()) {
            imagePath = QDir(args.at(++i)).absolutePath();
        } else {
            out << "usage: bench_ocr_text [--image PATH]\n";
            return 2;
        }
    }

    const QString command = QStandardPaths::findExecutable(QStringLiteral("tesseract"));
    if (command.isEmpty()) {
        out << "The tesseract command is not installed (Debian package tesseract-ocr): "
               "nothing to compare with, no measurement made.\n";
        return 0;
    }
    const QString packagedEng = ocrBenchPackagedEng();
    if (packagedEng.isEmpty()) {
        out << "The packaged eng language file is missing (Debian package tesseract-ocr-eng).\n";
        return 1;
    }

    QTemporaryDir root;
    const QString tessdata = root.filePath(QStringLiteral("tessdata"));
    const QString bin = root.filePath(QStringLiteral("bin"));
    if (!root.isValid() || !QDir().mkpath(tessdata) || !QDir().mkpath(bin)
        || !QFile::copy(packagedEng, tessdata + QStringLiteral("/eng.traineddata"))) {
        out << "cannot lay out the data folder in " << root.path() << "\n";
        return 1;
    }

    QImage image;
    if (imagePath.isEmpty()) {
        image = ocrBenchPage();
        imagePath = root.filePath(QStringLiteral("page.png"));
        if (!image.save(imagePath, "PNG")) {
            out << "cannot write " << imagePath << "\n";
            return 1;
        }
    } else if (!image.load(imagePath)) {
        out << "cannot read the picture " << imagePath << "\n";
        return 1;
    }
    if (!QDir::setCurrent(bin)) {
        out << "cannot change to " << bin << "\n";
        return 1;
    }

    QString first;
    QElapsedTimer timer;
    timer.start();
    if (!vq::ocrText(&first, image, "eng", nullptr, false)) {
        out << "vq::ocrText recognised nothing\n";
        return 1;
    }
    const double firstSeconds = timer.nsecsElapsed() / 1e9;
    QList<double> warm;
    for (int round = 0; round < ocrBenchWarmRounds; ++round) {
        QString text;
        timer.restart();
        if (!vq::ocrText(&text, image, "eng", nullptr, false)) {
            out << "vq::ocrText failed on a warm call\n";
            return 1;
        }
        warm << timer.nsecsElapsed() / 1e9;
    }

    QString commandText;
    QList<double> commandTimes;
    for (int round = 0; round < ocrBenchCommandRounds; ++round) {
        double seconds = 0;
        commandText = ocrBenchCommand(command, imagePath, tessdata, &seconds);
        if (commandText.isNull())
            return 1;
        commandTimes << seconds;
    }

    const double warmMedian = benchMedian(warm);
    const double commandMedian = benchMedian(commandTimes);
    const QByteArray threads = qgetenv("OMP_THREAD_LIMIT");
    out << "OpenMP thread limit: " << (threads.isEmpty() ? QByteArray("none (library default)") : threads)
        << "\n";
    out << "picture: " << imagePath << " (" << image.width() << " x " << image.height() << ")\n";
    out << "--- vq::ocrText:\n" << first.trimmed() << "\n";
    out << "--- tesseract command:\n" << commandText.trimmed() << "\n---\n";
    out << "same words: " << (ocrBenchWords(first) == ocrBenchWords(commandText) ? "yes" : "no") << "\n";
    out << "vq::ocrText first call (starts the engine): " << QString::number(firstSeconds * 1000, 'f', 0)
        << " ms\n";
    out << "vq::ocrText warm call, median of " << ocrBenchWarmRounds << ": "
        << QString::number(warmMedian * 1000, 'f', 0) << " ms\n";
    out << "tesseract command, median of " << ocrBenchCommandRounds << ": "
        << QString::number(commandMedian * 1000, 'f', 0) << " ms\n";
    out << "ratio first call/command: " << QString::number(firstSeconds / commandMedian, 'f', 2) << "\n";
    out << "ratio warm call/command: " << QString::number(warmMedian / commandMedian, 'f', 2) << "\n";
    return 0;
}

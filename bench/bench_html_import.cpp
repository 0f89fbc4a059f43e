// The import of a folder of 50 HTML pages with two pictures each through the
// HTML import dialog, beside copying the same files with QFile::copy in the
// same run. Prints both times and their ratio.
#include "BenchTitle.h"

#include "interchange/ImportHTML.h"
#include "mainwindow/MainWindow.h"
#include "app/ModalSeam.h"
#include "titledb/VarnelFile.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

const int htmlBenchPages = 50;
const int htmlBenchRounds = 3;

QByteArray htmlBenchPage(int n)
{
    const QByteArray base = "p_page_" + QByteArray::number(n);
    QByteArray uses;
    for (int u = 0; u < 200; ++u)
        uses += "<use xlink:href=\"#s" + QByteArray::number(u % 20) + "\" x=\"" + QByteArray::number((u % 40) * 14)
                + "\" y=\"" + QByteArray::number(100 + (u / 40) * 18) + "\"></use>\n";
    QByteArray defs;
    for (int s = 0; s < 20; ++s) {
        const QByteArray w = QByteArray::number(5 + s % 7);
        defs += "<symbol id=\"s" + QByteArray::number(s) + "\" data-unicode=\""
                + QByteArray::number(0x41 + s, 16).rightJustified(4, '0') + "\"><path style=\"fill:#000\" d=\"M0 0L"
                + w + " 0L" + w + " 12L0 12Z\"></path></symbol>\n";
    }
    return "<html><head></head><body><div style=\"position:absolute;left:0px;top:0px\">"
           "<img src=\"" + base + "_bg.png\" style=\"left:0px;top:0px;width:595px;height:842px;z-index:0\">"
           "<img src=\"" + base + "_photo.png\" style=\"left:50px;top:400px;width:300px;height:200px;z-index:1\">"
           "</div><svg width=\"595px\" height=\"842px\" viewBox=\"0 0 595 842\"><defs>\n" + defs
           + "</defs>\n<g style=\"fill:black\">\n" + uses + "</g>\n</svg>\n</body></html>";
}

bool htmlBenchPicture(const QString &path, int w, int h, int seed)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = qRgb((x * 3 + seed) % 256, (y * 5 + seed) % 256, (x ^ y) % 256);
    }
    return image.save(path, "PNG");
}

bool htmlBenchFolder(const QString &folder)
{
    if (!QDir().mkpath(folder))
        return false;
    for (int n = 1; n <= htmlBenchPages; ++n) {
        const QString base = folder + QStringLiteral("/p_page_%1").arg(n);
        QFile page(base + QStringLiteral(".html"));
        if (!page.open(QIODevice::WriteOnly) || page.write(htmlBenchPage(n)) < 0)
            return false;
        if (!htmlBenchPicture(base + QStringLiteral("_bg.png"), 595, 842, n)
            || !htmlBenchPicture(base + QStringLiteral("_photo.png"), 300, 200, n + 1))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("stranky"));
    if (!htmlBenchFolder(source)) {
        out << "no pages\n";
        return 1;
    }
    vq::ModalSeam::setHandler([](vq::ModalSeam::Request &request) {
        if (request.kind != QLatin1String("information"))
            QTextStream(stderr) << request.title << ": " << request.text << "\n";
        return int(QMessageBox::Ok);
    });
    QList<double> program;
    QList<double> copy;
    for (int round = 0; round < htmlBenchRounds; ++round) {
        const QString folder = dir.filePath(QStringLiteral("kniha%1").arg(round));
        const QString path = folder + QStringLiteral("/kniha.vq");
        if (!QDir().mkpath(folder) || !benchOpenTitleWithPages(path, QStringLiteral("bench_html"), 1)) {
            out << "no title\n";
            return 1;
        }
        QSqlQuery(QSqlDatabase::database(QStringLiteral("bench_html"))).exec(QStringLiteral("COMMIT;"));
        QSqlDatabase::database(QStringLiteral("bench_html")).close();
        QSqlDatabase::removeDatabase(QStringLiteral("bench_html"));
        vq::MainWindow::setDocFolder(folder, 0);
        vq::openTitle = new vq::VarnelFile(path);
        if (!vq::openTitle->hasConnection()) {
            out << "the title did not open\n";
            return 1;
        }
        QElapsedTimer timer;
        timer.start();
        {
            vq::ImportHTML dialog;
            dialog.leFolder->setText(source);
            dialog.rbAddEnd->setChecked(true);
            dialog.butOK->click();
            if (dialog.result() != QDialog::Accepted) {
                out << "the import failed\n";
                return 1;
            }
        }
        program.append(timer.nsecsElapsed() / 1e9);
        delete vq::openTitle;
        vq::openTitle = nullptr;

        const QString plain = dir.filePath(QStringLiteral("kopie%1").arg(round));
        QDir().mkpath(plain);
        timer.start();
        for (const QString &name : QDir(source).entryList(QDir::Files)) {
            if (!QFile::copy(source + QLatin1Char('/') + name, plain + QLatin1Char('/') + name)) {
                out << "copy failed\n";
                return 1;
            }
        }
        copy.append(timer.nsecsElapsed() / 1e9);
    }
    vq::ModalSeam::clearHandler();
    const BenchTimes p = benchOf(program);
    const BenchTimes c = benchOf(copy);
    out << "HTML import of " << htmlBenchPages << " pages with 2 pictures each: program "
        << QString::number(p.median, 'f', 3) << " s (best " << QString::number(p.best, 'f', 3) << "), QFile::copy "
        << QString::number(c.median, 'f', 3) << " s (best " << QString::number(c.best, 'f', 3) << "), ratio "
        << QString::number(p.median / c.median, 'f', 1) << "\n";
    return 0;
}

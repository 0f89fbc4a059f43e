// Every icon built into the program is a picture with a known source: it
// loads, shows a figure, and docs/icons.md names where it comes from. An
// icon said to come from the Breeze theme must show that theme picture, so a
// letter tile or a stale line of the list does not pass.
#include "tools/InstrumentGeometry.h"

#include <QtTest>

#include <QDataStream>
#include <QDirIterator>
#include <QIcon>
#include <QTemporaryDir>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QSvgRenderer>

namespace {

const QString breezeFolder = QStringLiteral("/usr/share/icons/breeze/");

// Pictures that are no icons: the wizard's sample pages, the exercise
// players' own pictures and the start-up screen.
bool isIconResource(const QString &path)
{
    if (path.startsWith(QLatin1String(":/wizard/")) || path.startsWith(QLatin1String(":/html5/"))
        || path == QLatin1String(":/general/resources/images/varnel.png"))
        return false;
    static const QRegularExpression picture(QStringLiteral("\\.(png|svg|gif|jpg|ico)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return picture.match(path).hasMatch();
}

// The resource paths of the pictures below resources/ in the source tree: a
// file at resources/a/b.png is ":/a/b.png", one of the misc area at
// resources/misc/a/b.png is ":/a/b.png" too.
QStringList iconsOfTheSources()
{
    const QString base = qEnvironmentVariable("FOLVEX_SOURCE_DIR") + QStringLiteral("/resources/");
    QStringList found;
    QDirIterator files(base, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QString path = files.next().mid(base.size());
        if (path.startsWith(QLatin1String("misc/")))
            path = path.mid(5);
        path.prepend(QStringLiteral(":/"));
        if (isIconResource(path))
            found.append(path);
    }
    found.sort();
    return found;
}

struct Listed
{
    QString what;
    QString source;
    int count = 0;
};

// The rows of docs/icons.md: "| `:/path` | what | source |".
QHash<QString, Listed> listedIcons(QString *error)
{
    QHash<QString, Listed> rows;
    QFile file(qEnvironmentVariable("FOLVEX_SOURCE_DIR") + QStringLiteral("/docs/icons.md"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = file.fileName() + QStringLiteral(": ") + file.errorString();
        return rows;
    }
    static const QRegularExpression row(QStringLiteral("^\\| `(:/[^`]+)` \\| (.*) \\| (.*) \\|$"));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const auto match = row.match(line);
        if (!match.hasMatch())
            continue;
        Listed &listed = rows[match.captured(1)];
        listed.what = match.captured(2).trimmed();
        listed.source = match.captured(3).trimmed();
        ++listed.count;
    }
    return rows;
}

// The text of the icon tool, whose tables name the icons it draws.
const QString &iconTool()
{
    static const QString text = [] {
        QFile file(qEnvironmentVariable("FOLVEX_SOURCE_DIR") + QStringLiteral("/tools/make-icons.py"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }();
    return text;
}

int colourDistance(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b));
}

// The pixels of a side x side square of the picture, centred, that stand out from
// the ground colour (or, without one, that are more opaque than not).
QVector<bool> figureMask(const QImage &picture, int side, const QRgb *ground, int threshold)
{
    QVector<bool> mask(side * side, false);
    const int left = (picture.width() - side) / 2;
    const int top = (picture.height() - side) / 2;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const QRgb pixel = picture.pixel(left + x, top + y);
            mask[y * side + x] = ground ? qAlpha(pixel) > 128 && colourDistance(pixel, *ground) > threshold
                                        : qAlpha(pixel) > 128;
        }
    return mask;
}

QVector<bool> themeMask(const QString &svgFile, int side)
{
    QSvgRenderer renderer(svgFile);
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        renderer.render(&painter, QRectF(0, 0, side, side));
    }
    return figureMask(image, side, nullptr, 0);
}

// Share of the pixels of either figure that both figures cover.
double overlap(const QVector<bool> &a, const QVector<bool> &b)
{
    int both = 0, either = 0;
    for (int i = 0; i < a.size(); ++i) {
        both += a[i] && b[i];
        either += a[i] || b[i];
    }
    return either ? double(both) / either : 0.0;
}

} // namespace

class TestIconPictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void iconIsAListedPicture_data();
    void iconIsAListedPicture();
    void listNamesOnlyBuiltInIcons();
    void iconShowsItsPicture_data();
    void iconShowsItsPicture();
    void iconOfAFileKeepsItsPicture();
    void iconWithTwoStates();
    void iconWrittenAndReadBack();

private:
    QHash<QString, Listed> listed;
    QString listError;
};

void TestIconPictures::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("FOLVEX_SOURCE_DIR"), "FOLVEX_SOURCE_DIR is not set");
    listed = listedIcons(&listError);
}

void TestIconPictures::iconIsAListedPicture_data()
{
    QTest::addColumn<QString>("path");
    const QStringList icons = iconsOfTheSources();
    QVERIFY(icons.contains(QStringLiteral(":/panel/resources/images/fullscreen.png")));
    for (const QString &path : icons)
        QTest::newRow(qPrintable(path)) << path;
}

void TestIconPictures::iconIsAListedPicture()
{
    QFETCH(QString, path);
    // The built-in files come with the program's library: using any of its
    // functions makes sure it is loaded, as it is in the program.
    QCOMPARE(vq::vectorAngle(0, 5), 90.0);
    QVERIFY2(QFile::exists(path), "not built into the program");
    const QImage picture = QImage(path).convertToFormat(QImage::Format_ARGB32);
    QVERIFY2(!picture.isNull(), "does not load");

    // A figure: some of it drawn, and not one square of one colour.
    QSet<QRgb> colours;
    int opaque = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            if (qAlpha(pixel) > 128) {
                ++opaque;
                colours.insert(pixel);
            }
        }
    const int area = picture.width() * picture.height();
    QVERIFY2(opaque * 50 >= area, "nearly all transparent");
    QVERIFY2(opaque < area || colours.size() > 1, "one colour only");

    QVERIFY2(listError.isEmpty(), qPrintable(listError));
    QVERIFY2(listed.contains(path), "docs/icons.md does not say where this icon comes from");
    const Listed row = listed.value(path);
    QCOMPARE(row.count, 1);
    QVERIFY2(!row.what.isEmpty(), "docs/icons.md does not say what the icon is for");

    static const QRegularExpression own(QStringLiteral("^own drawing( \\(shapes on a tile, tools/make-icons\\.py\\))?$"));
    static const QRegularExpression breeze(
        QStringLiteral("^Breeze `([a-z0-9_-]+/[0-9]+/[a-z0-9_-]+)`(, white on a tile| on a preview card of our own)?$"));
    const auto ownMatch = own.match(row.source);
    if (ownMatch.hasMatch()) {
        // A drawing of the icon tool is in its table.
        if (!ownMatch.captured(1).isEmpty())
            QVERIFY2(iconTool().contains(QLatin1Char('\'') + path.mid(2) + QLatin1Char('\'')),
                     "not drawn by tools/make-icons.py");
        return;
    }
    const auto theme = breeze.match(row.source);
    QVERIFY2(theme.hasMatch(), qPrintable(QStringLiteral("unknown source: ") + row.source));

    // The named theme picture is the one shown: its figure covers the icon's figure.
    const QString svgFile = breezeFolder + theme.captured(1) + QStringLiteral(".svg");
    QVERIFY2(QFile::exists(svgFile), qPrintable(svgFile + QStringLiteral(" is missing (breeze-icon-theme)")));
    const QString kind = theme.captured(2);
    QVector<bool> shown;
    int side = picture.width();
    if (kind.isEmpty()) {
        QCOMPARE(picture.width(), picture.height());
        shown = figureMask(picture, side, nullptr, 0);
    } else {
        // A tile or card: the ground colour next to its edge, the figure in its middle.
        const QRgb ground = picture.pixel(picture.width() / 2, kind.contains(QLatin1String("tile")) ? 3 : 6);
        side = kind.contains(QLatin1String("tile")) ? picture.width() * 5 / 6 : picture.height() * 3 / 5;
        const QRgb figure = kind.contains(QLatin1String("tile")) ? qRgb(255, 255, 255) : qRgb(0x34, 0x55, 0x8b);
        shown = figureMask(picture, side, &ground, colourDistance(figure, ground) / 2);
    }
    const double share = overlap(shown, themeMask(svgFile, side));
    QVERIFY2(share >= 0.8, qPrintable(QStringLiteral("shows something else than %1 (overlap %2)")
                                          .arg(theme.captured(1))
                                          .arg(share, 0, 'f', 2)));
}

void TestIconPictures::listNamesOnlyBuiltInIcons()
{
    QVERIFY2(listError.isEmpty(), qPrintable(listError));
    QVERIFY(!listed.isEmpty());
    QStringList stale;
    for (auto it = listed.cbegin(); it != listed.cend(); ++it)
        if (!QFile::exists(it.key()) || !isIconResource(it.key()))
            stale.append(it.key());
    stale.sort();
    QVERIFY2(stale.isEmpty(), qPrintable(QStringLiteral("listed but not built in:\n") + stale.join(QLatin1Char('\n'))));
}

void TestIconPictures::iconShowsItsPicture_data()
{
    QTest::addColumn<QString>("path");
    for (const QString &path : iconsOfTheSources())
        if (path.endsWith(QLatin1String(".png")))
            QTest::newRow(qPrintable(path)) << path;
    QTest::newRow("no such picture") << QStringLiteral(":/panel/resources/images/no-such-picture.png");
}

void TestIconPictures::iconShowsItsPicture()
{
    QFETCH(QString, path);
    QCOMPARE(vq::vectorAngle(0, 5), 90.0);
    // An icon made from a built-in picture answers and paints as Qt's own
    // pixmap icon of the decoded picture does, at every size and mode.
    const QIcon icon(path);
    const QPixmap picture(path);
    // Without a picture: Qt's own icon of a file outside the program that
    // is not there either.
    const QIcon reference = picture.isNull() ? QIcon(QStringLiteral("/no-such-folder/no-such-picture.png"))
                                             : QIcon(picture);
    QCOMPARE(icon.isNull(), reference.isNull());
    QCOMPARE(icon.availableSizes(), reference.availableSizes());
    for (const QSize &size : {QSize(16, 16), QSize(24, 24), QSize(48, 48), QSize(100, 30)})
        for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected})
            for (QIcon::State state : {QIcon::Off, QIcon::On}) {
                QCOMPARE(icon.actualSize(size, mode, state), reference.actualSize(size, mode, state));
                QCOMPARE(icon.pixmap(size, mode, state).toImage(), reference.pixmap(size, mode, state).toImage());
            }
    // Painted into a rectangle of another shape, as a button paints it.
    QImage painted(70, 40, QImage::Format_ARGB32_Premultiplied);
    QImage paintedReference = painted;
    for (auto pair : {std::make_pair(&icon, &painted), std::make_pair(&reference, &paintedReference)}) {
        pair.second->fill(Qt::transparent);
        QPainter painter(pair.second);
        pair.first->paint(&painter, QRect(3, 2, 60, 33), Qt::AlignCenter, QIcon::Disabled);
    }
    QCOMPARE(painted, paintedReference);
}

void TestIconPictures::iconOfAFileKeepsItsPicture()
{
    // A picture outside the program is read when the icon is made: the
    // icon keeps it after the file has gone.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("mark.png"));
    QImage drawn(20, 20, QImage::Format_ARGB32);
    drawn.fill(QColor(30, 160, 90));
    QVERIFY(drawn.save(path));
    const QIcon icon(path);
    QVERIFY(QFile::remove(path));
    QVERIFY(!icon.isNull());
    QCOMPARE(icon.pixmap(QSize(20, 20)).toImage().convertToFormat(QImage::Format_ARGB32), drawn);
}

void TestIconPictures::iconWithTwoStates()
{
    // As the window's form makes its checkable actions' icons.
    const QString off = QStringLiteral(":/panel/resources/images/undo.png");
    const QString on = QStringLiteral(":/panel/resources/images/redo.png");
    QIcon icon;
    icon.addFile(off, QSize(), QIcon::Normal, QIcon::Off);
    icon.addFile(on, QSize(), QIcon::Normal, QIcon::On);
    const QSize size(32, 32);
    QCOMPARE(icon.pixmap(size, QIcon::Normal, QIcon::Off).toImage(), QIcon(QPixmap(off)).pixmap(size).toImage());
    QCOMPARE(icon.pixmap(size, QIcon::Normal, QIcon::On).toImage(), QIcon(QPixmap(on)).pixmap(size).toImage());
    QVERIFY(icon.pixmap(size, QIcon::Normal, QIcon::On).toImage() != icon.pixmap(size).toImage());
}

void TestIconPictures::iconWrittenAndReadBack()
{
    const QString path = QStringLiteral(":/panel/resources/images/fullscreen.png");
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << QIcon(path);
    }
    QDataStream in(bytes);
    QIcon read;
    in >> read;
    QVERIFY(!read.isNull());
    QCOMPARE(read.pixmap(QSize(48, 48)).toImage(), QIcon(QPixmap(path)).pixmap(QSize(48, 48)).toImage());
}

QTEST_MAIN(TestIconPictures)
#include "tst_iconpictures.moc"

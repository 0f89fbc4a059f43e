/*
 * Turns the settings of game 7 into XML text and back. Writing goes from write() through toXml(),
 * which breaks each card text into cards with splitCardText() and cardFromPiece(). Reading goes
 * from read() through readText() to readStep(), which walks the elements recursively and hands the
 * attributes to readGameAttributes() and readItem(). readItem() joins the items back into the text
 * form that the splitting understands, so a change to the card syntax has to be made on both
 * sides.
 */
#include "games/game7/Game7Config.h"

#include "games/common/SkipToEndElement.h"
#include "app/Prompts.h"
#include "titledb/TitleFileWriter.h"
#include "util/TitleFiles.h"
#include "util/TitleLimits.h"
#include "util/WriteFailure.h"
#include "util/XmlNesting.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QRegularExpression>
#include <QTextStream>
#include <QXmlStreamReader>

#include <cmath>

namespace vq {

namespace {

const char game7Context[] = "vq::Game7Config";

// Game7Config is no QObject and has no tr() of its own, so the texts are looked up under a fixed
// context.
QString game7Tr(const char *text)
{
    return QCoreApplication::translate(game7Context, text);
}

QString game7Esc(const QString &value)
{
    return value.toHtmlEscaped();
}

QString game7Flag(bool on)
{
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

// Pieces keep their surrounding spaces, which splitCardText() trims later. Empty pieces between
// two separators are dropped.
void game7SplitPlain(const QString &text, QStringList *out)
{
    static const QRegularExpression separators(QStringLiteral("[;,]"));
    for (const QString &piece : text.split(separators, Qt::SkipEmptyParts))
        out->append(piece);
}

} // namespace

// A new configuration starts with one empty level. Code that fills the levels itself has to clear
// the list first, as read() and toConfig() do.
Game7Config::Game7Config()
    : fontFamily(QFont().family())
{
    levels.append(Game7ConfigLevel());
}

// Pictures are cut out before the text between them is split, so a comma inside a picture's path
// does not divide it. "ko, #<img a,b.png>, ka" gives "ko", "#<img a,b.png>" and "ka".
QStringList Game7Config::splitCardText(const QString &text)
{
    // The optional "#" belongs to the match, so the static mark stays with its picture and does
    // not become a card of its own.
    static const QRegularExpression pictureStart(QStringLiteral("#?<img "));
    QStringList pieces;
    int pos = 0;
    for (;;) {
        const QRegularExpressionMatch match = pictureStart.match(text, pos);
        if (!match.hasMatch()) {
            game7SplitPlain(text.mid(pos), &pieces);
            break;
        }
        const int start = match.capturedStart();
        game7SplitPlain(text.mid(pos, start - pos), &pieces);
        const int close = text.indexOf(QLatin1Char('>'), start);
        // A picture without its closing ">" is treated as plain text up to the end and split at
        // the separators.
        if (close < 0) {
            game7SplitPlain(text.mid(start), &pieces);
            break;
        }
        pieces.append(text.mid(start, close + 1 - start));
        pos = close + 1;
    }
    QStringList cards;
    // simplified() trims each piece and turns inner line breaks into single spaces, so "ko\nka"
    // stays one card "ko ka". Pieces of nothing but spaces, such as the one between a comma and a
    // picture, are dropped here.
    for (const QString &piece : qAsConst(pieces)) {
        const QString simple = piece.simplified();
        if (!simple.isEmpty())
            cards.append(simple);
    }
    return cards;
}

// The "#" has to go first, as the picture test looks at the start of the text. One "#" is removed,
// so a piece of just "#" gives a static card with an empty source.
Game7Card Game7Config::cardFromPiece(const QString &piece)
{
    Game7Card card;
    QString rest = piece;
    if (rest.startsWith(QLatin1Char('#'))) {
        card.isStatic = true;
        rest.remove(0, 1);
    }
    if (rest.startsWith(QLatin1String("<img ")) && rest.endsWith(QLatin1Char('>'))) {
        card.picture = true;
        // Six characters are left out: the five of "<img " and the closing ">". "<img
        // images/a.png>" has 18, so 12 are taken from position 5, which is "images/a.png".
        card.source = rest.mid(5, rest.size() - 6);
    } else {
        card.source = rest;
    }
    return card;
}

QList<Game7Card> Game7Config::cards(const QString &text)
{
    QList<Game7Card> list;
    for (const QString &piece : splitCardText(text))
        list.append(cardFromPiece(piece));
    return list;
}

QString Game7Config::toXml(const QDir &folder) const
{
    // Works on a copy: the imported path goes into the XML while nextButton of this object stays
    // empty. Building the text can therefore add a file to the title.
    QString next = nextButton;
    if (next.isEmpty())
        next = importUserFile(QStringLiteral(":/exc/resources/images/next.png"), folder,
                              QStringLiteral("images"));

    QString xml;
    xml += QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n");
    xml += QStringLiteral("<game xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n");
    xml += QStringLiteral("   xsi:noNamespaceSchemaLocation=\"https://schemas.folvex.cz/xsd/game7.xsd\"\n");
    // The version is the fixed 4 and not the member, so an older file that was read is written in
    // the current form. The arguments are passed in one arg() call, which leaves a "%1" inside a
    // value alone.
    xml += QStringLiteral("   version=\"4\" shuffle=\"%1\" shuffle_levels=\"%2\" shuffle_keep_first=\"%3\"")
               .arg(game7Flag(shuffleCards), game7Flag(shuffleLevels), game7Flag(keepFirstLevel));
    // The height is stored as a fraction, 80 as "0.8". QString::number() writes a decimal point in
    // every locale, which readGameAttributes() relies on.
    xml += QStringLiteral(" font_scale=\"%1\" final_image=\"%2\" direction=\"%3\"")
               .arg(QString::number(textHeight / 100.0, 'g', 6), game7Esc(finalImage),
                    directionRight ? QStringLiteral("right") : QStringLiteral("left"));
    xml += QStringLiteral(" font=\"%1\" layout=\"%2\" image_height=\"%3%\">\n\n")
               .arg(game7Esc(fontFamily),
                    verticalLayout ? QStringLiteral("vertical") : QStringLiteral("original"),
                    QString::number(imageHeight));
    // Goes in unescaped because it is markup already.
    if (showHeader)
        xml += headerXml;
    xml += QStringLiteral("<graphics>\n");
    xml += QStringLiteral("  <continue src=\"%1\" width=\"%2\" height=\"%3\" />\n")
               .arg(game7Esc(next), QString::number(nextWidth), QString::number(nextHeight));
    xml += QStringLiteral("</graphics>\n\n");
    for (const Game7ConfigLevel &level : levels) {
        // The level's own picture wins over the common one. The common picture has no attribute of
        // its own, so after reading it comes back as the image of each level that used it.
        const QString image = level.image.isEmpty() ? bulkImage : level.image;
        xml += QStringLiteral("<level image=\"%1\"\n fill_bg=\"%2\" sound=\"%3\">\n")
                   .arg(game7Esc(image), game7Flag(level.fillBackground), game7Esc(level.sound));
        const auto addCards = [&xml](const QString &text, bool correct) {
            for (const Game7Card &card : cards(text)) {
                xml += QStringLiteral("<item src=\"%1\" correct=\"%2\" static=\"%3\" ")
                           .arg(game7Esc(card.source), game7Flag(correct), game7Flag(card.isStatic));
                // Written for pictures only, since readItem() tests whether the attribute exists
                // and not its value.
                if (card.picture)
                    xml += QStringLiteral("image=\"true\" ");
                xml += QStringLiteral("/>\n");
            }
        };
        // The items keep the order of the typed cards, the answer first. The "correct" flag is
        // what sorts them into the two texts again on reading.
        addCards(level.answer, true);
        addCards(level.additional, false);
        xml += QStringLiteral("</level>\n\n");
    }
    xml += QStringLiteral("</game>");
    return xml;
}

// A failed open returns before the cursor is changed. After that there is no early return, so the
// wait cursor is always restored.
bool Game7Config::write(const QString &path, QString *error) const
{
    TitleFileWriter file(path);
    if (!file.open()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The folder of the file itself serves as the exercise folder for the import of the next
    // button.
    const QByteArray bytes = toXml(QFileInfo(path).absoluteDir()).toUtf8();
    // A short write on a full disk may come without an error of its own and
    // would still commit a cut file: only the whole file is kept.
    const bool whole = file.file().write(bytes) == bytes.size();
    // commit() is not reached after a short write; cancel() is called instead.
    const bool ok = whole && file.commit();
    if (!whole)
        file.cancel();
    QApplication::restoreOverrideCursor();
    if (!ok && error)
        *error = file.errorString();
    return ok;
}

void Game7Config::showWriteFailure(QWidget *parent, const QString &path, const QString &error)
{
    // Path and error go into the second text by one arg() call, so a "%2" in the path is not taken
    // for a placeholder.
    prompts::critical(parent, game7Tr("Zápis konf. souboru"),
                      fileWriteFailure(game7Tr("Nelze zapsat soubor %1.").arg(path), error,
                                       game7Tr("Nelze zapsat soubor %1:\n%2.").arg(path, error), path));
}

// The levels are gone even when the file cannot be read; the other settings keep their values.
bool Game7Config::read(const QString &path, const HeaderReader &header)
{
    levels.clear();
    QByteArray text;
    if (!readTitleText(path, &text))
        return false;
    return readText(text, header);
}

// True says that the text passed the nesting check. On an XML error readStep() stops, and what was
// read up to there stays.
bool Game7Config::readText(const QByteArray &text, const HeaderReader &header)
{
    levels.clear();
    // Has to come before the walk: readStep() calls itself for a "game" inside a "game", so the
    // depth of the file sets the depth of the recursion.
    if (!xmlNestingWithinLimit(text))
        return false;
    QXmlStreamReader reader(text);
    // No end tag has an empty name, so this outermost call runs to the end of the document.
    readStep(reader, QString(), header);
    return true;
}

void Game7Config::showReadFailure()
{
    prompts::information(nullptr, game7Tr("Chyba"),
                         game7Tr("Konfiguraci se nepodařilo na\u010d\u00ed\u00adst."));
}

// One call handles the children of one element and returns on its end tag. Each branch must leave
// the reader on the end tag of the child it took, or the loop would mistake the child's content
// for its own. The enclosing name keeps an element to its place: a "level" outside "game" is
// skipped.
void Game7Config::readStep(QXmlStreamReader &reader, const QString &enclosing,
                           const HeaderReader &header)
{
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.hasError())
            return;
        if (reader.isEndElement() && reader.name() == enclosing)
            return;
        if (!reader.isStartElement())
            continue;
        // Copied because the name must outlive the reader's next token; the nested call compares
        // end tags with it.
        const QString name = reader.name().toString();
        if (name == QLatin1String("game")) {
            // The attributes belong to the current start tag and are lost once the nested call
            // reads on.
            readGameAttributes(reader);
            readStep(reader, name, header);
        } else if (name == QLatin1String("header-widget") && enclosing == QLatin1String("game")) {
            showHeader = true;
            if (header)
                header(reader);
            else
                skipToEndElement(reader, name, game7Context);
        } else if (name == QLatin1String("level") && enclosing == QLatin1String("game")) {
            const QXmlStreamAttributes attrs = reader.attributes();
            Game7ConfigLevel level;
            level.image = attrs.value(QLatin1String("image")).toString();
            level.sound = attrs.value(QLatin1String("sound")).toString();
            level.fillBackground = attrs.value(QLatin1String("fill_bg")) == QLatin1String("true");
            // Appended before its content is read, as readItem() adds to the last level.
            levels.append(level);
            readStep(reader, name, header);
        } else if (name == QLatin1String("item") && enclosing == QLatin1String("level")) {
            readItem(reader);
            // The reader reports an end tag for an item closed with "/>" too, and it has to be
            // consumed here.
            skipToEndElement(reader, name, game7Context);
        } else if (name == QLatin1String("graphics") && enclosing == QLatin1String("game")) {
            readStep(reader, name, header);
        } else if (name == QLatin1String("continue") && enclosing == QLatin1String("graphics")) {
            const QXmlStreamAttributes attrs = reader.attributes();
            nextButton = attrs.value(QLatin1String("src")).toString();
            // A missing or unreadable number counts as 0, -5 becomes 0 and 12000 becomes 9999.
            nextWidth = qBound(0, attrs.value(QLatin1String("width")).toInt(), 9999);
            nextHeight = qBound(0, attrs.value(QLatin1String("height")).toInt(), 9999);
            skipToEndElement(reader, name, game7Context);
        } else {
            skipToEndElement(reader, name, game7Context);
        }
        // An error inside a nested call ends the outer ones here as well.
        if (reader.hasError())
            return;
    }
}

void Game7Config::readGameAttributes(QXmlStreamReader &reader)
{
    const QXmlStreamAttributes attrs = reader.attributes();
    const auto flag = [&attrs](const char *name) {
        return attrs.value(QLatin1String(name)) == QLatin1String("true");
    };
    // Read first, because the shuffling and the direction below depend on it. A file without a
    // version counts as 0 and so as an old one.
    version = attrs.value(QLatin1String("version")).toInt();
    // Files before version 2 always shuffled their cards.
    shuffleCards = version < 2 ? true : flag("shuffle");
    shuffleLevels = flag("shuffle_levels");
    keepFirstLevel = flag("shuffle_keep_first");
    if (attrs.hasAttribute(QLatin1String("font_scale"))) {
        // Rounded because the product may fall just below the whole number: 0.29 * 100 is slightly
        // under 29 and would be cut to 28. A text that is no number gives 0 and is raised to 1.
        const QString scale = attrs.value(QLatin1String("font_scale")).toString();
        // A decimal comma is not a number this file knows; it keeps the height.
        if (!scale.contains(QLatin1Char(',')))
            textHeight = qBound(1, int(std::lround(scale.toDouble() * 100.0)), 100);
    }
    finalImage = attrs.value(QLatin1String("final_image")).toString();
    // The side the answer fills from came with version 4.
    directionRight = version >= 4 && attrs.value(QLatin1String("direction")) == QLatin1String("right");
    if (attrs.hasAttribute(QLatin1String("font")))
        fontFamily = attrs.value(QLatin1String("font")).toString();
    verticalLayout = attrs.value(QLatin1String("layout")) == QLatin1String("vertical");
    // "25%" gives 25 and "150%" is limited to 100. A value without the percent sign leaves the
    // height as it was.
    const QString height = attrs.value(QLatin1String("image_height")).toString();
    if (height.endsWith(QLatin1Char('%')))
        imageHeight = qBound(1, height.left(height.size() - 1).toInt(), 100);
}

// Undoes cardFromPiece(): source "a.png" with an image attribute and static "true" becomes "#<img
// a.png>".
void Game7Config::readItem(QXmlStreamReader &reader)
{
    if (levels.isEmpty())
        return;
    const QXmlStreamAttributes attrs = reader.attributes();
    QString card = attrs.value(QLatin1String("src")).toString();
    if (attrs.hasAttribute(QLatin1String("image")))
        card = QStringLiteral("<img ") + card + QLatin1Char('>');
    // Comes after the picture form is built, since the "#" has to stand before "<img ".
    if (attrs.value(QLatin1String("static")) == QLatin1String("true"))
        card.prepend(QLatin1Char('#'));
    Game7ConfigLevel &level = levels.last();
    QString &target = attrs.value(QLatin1String("correct")) == QLatin1String("true") ? level.answer
                                                                                      : level.additional;
    // Items "ko" and "ka" join to "ko, ka", which splitCardText() divides again.
    if (!target.isEmpty())
        target += QStringLiteral(", ");
    target += card;
}

} // namespace vq

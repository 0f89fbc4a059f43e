// Formulas laid out and drawn by the web engine's MathML renderer in an
// off-screen page: their natural size, and their picture at a width in the
// row's colours. Markup that is no well-formed MathML gives the error
// picture with the line and column of the XML parse.

#include "items/MathMLItem.h"

#include "mainwindow/MainWindow.h"
#include "net/IsolatedWebPage.h"
#include "net/PageHtmlLoad.h"
#include "util/ColorText.h"
#include "util/TitleLimits.h"

#include <QPainter>
#include <QPixmap>
#include <QRect>
#include <QRegularExpression>
#include <QSize>
#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>
#include <QXmlStreamReader>

#include <cmath>

namespace vq {

namespace {

// The font size a formula starts from, in points, as the widget kit's
// default base font.
constexpr int formulaBaseFontPoints = 16;

// The outcome of reading the markup as XML: accepted, or the error with its
// line and column.
// Lines and columns count from 1 (the XML reader's columns from 0).
struct FormulaCheck
{
    bool accepted = false;
    QString message;
    int line = 0;
    int column = 0;
};

// True when the text is one well-formed XML element named "math". Named
// character references (MathML and HTML names such as &Integral;) stand for
// characters the renderer knows, so they are read as plain characters here.
FormulaCheck checkFormulaMarkup(const QString &formula)
{
    static const QRegularExpression namedRef(QStringLiteral("&[A-Za-z][A-Za-z0-9]*;"));
    QString text = formula;
    text.replace(namedRef, QStringLiteral("?"));
    QXmlStreamReader reader(text);
    FormulaCheck check;
    bool rootSeen = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && !rootSeen) {
            rootSeen = true;
            if (reader.name() != QLatin1String("math")) {
                check.message = QCoreApplication::translate("MathMLItem", "Kořenový prvek není math.");
                check.line = int(reader.lineNumber());
                check.column = int(reader.columnNumber()) + 1;
                return check;
            }
        }
    }
    if (reader.hasError()) {
        check.message = reader.errorString();
        check.line = int(reader.lineNumber());
        check.column = int(reader.columnNumber()) + 1;
        return check;
    }
    if (!rootSeen) {
        check.message = QCoreApplication::translate("MathMLItem", "Výraz je prázdný.");
        check.line = 1;
        check.column = 1;
        return check;
    }
    check.accepted = true;
    return check;
}

// An off-screen page that lays one formula out. A formula is text from a
// title, and markup inside it (an mtext may hold HTML) must not reach the
// network or the disk; nothing in it runs either.
class FormulaPage
{
public:
    FormulaPage()
    {
        isolateWebPage(&page);
        QWebSettings *settings = page.settings();
        settings->setAttribute(QWebSettings::JavascriptEnabled, false);
        settings->setAttribute(QWebSettings::AutoLoadImages, false);
        page.setViewportSize(QSize(4000, 4000));
        QWebFrame *frame = page.mainFrame();
        frame->setScrollBarPolicy(Qt::Horizontal, Qt::ScrollBarAlwaysOff);
        frame->setScrollBarPolicy(Qt::Vertical, Qt::ScrollBarAlwaysOff);
    }

    // Lays the formula out at the font size; its box, empty when the page
    // shows no formula.
    QRect layOut(const QString &formula, int points, const QColor &background, const QColor &ink)
    {
        const QString html =
            QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head>"
                           "<body style=\"margin:0;padding:0;background:%1;color:%2;font-size:%3pt\">"
                           "<div style=\"display:inline-block\">")
                .arg(background.name(), ink.name())
                .arg(points)
            + formula + QStringLiteral("</div></body></html>");
        loadHtmlAndWait(page, html, 10000);
        const QWebElement math = page.mainFrame()->findFirstElement(QStringLiteral("math"));
        if (math.isNull())
            return QRect();
        const QRect box = math.geometry();
        return QRect(box.topLeft(), QSize(qMax(box.width(), 1), qMax(box.height(), 1)));
    }

    // The laid-out formula's box drawn into a picture on the background.
    QPixmap picture(const QRect &box, const QColor &background)
    {
        const QSize size = boundedPixelSize(box.width(), box.height(), maxPicturePixels());
        QPixmap picture(size);
        picture.fill(background);
        QPainter painter(&picture);
        painter.scale(double(size.width()) / box.width(), double(size.height()) / box.height());
        painter.translate(-box.topLeft());
        page.mainFrame()->render(&painter, QWebFrame::ContentsLayer, QRegion(box));
        painter.end();
        return picture;
    }

private:
    QWebPage page;
};

// Red text on yellow, wrapped at the width (at least 300 pixels).
QPixmap formulaErrorPicture(const FormulaCheck &check, int width)
{
    const QString text =
        QCoreApplication::translate("MathMLItem", "Chyba v matematickém výrazu na řádku %1 sloupci %2:\n")
            .arg(check.line)
            .arg(check.column)
        + check.message;
    const int wrap = qMax(width, 300);
    QFont font;
    QPixmap measure(1, 1);
    QPainter measurer(&measure);
    measurer.setFont(font);
    const QRect bounds = measurer.boundingRect(QRect(0, 0, wrap, 2000000000), Qt::TextWordWrap, text);
    measurer.end();
    // As wide as the wrap width, so that the picture is never below 300
    // pixels however short the message.
    QPixmap picture(boundedPixelSize(qMax(wrap, bounds.width()), qMax(1, bounds.height()), maxPicturePixels()));
    picture.fill(Qt::yellow);
    QPainter painter(&picture);
    painter.setFont(font);
    painter.setPen(Qt::red);
    painter.drawText(QRect(0, 0, wrap, 2000000000), Qt::TextWordWrap, text);
    painter.end();
    return picture;
}

} // namespace

QSize MathMLItem::formulaSize(const QString &formula)
{
    const QSize unreadable(300, 300);
    if (!checkFormulaMarkup(formula).accepted)
        return unreadable;
    FormulaPage page;
    const QRect box = page.layOut(formula, formulaBaseFontPoints, Qt::white, Qt::black);
    if (box.isNull())
        return unreadable;
    return box.size();
}

QString MathMLItem::formulaError(const QString &formula)
{
    const FormulaCheck check = checkFormulaMarkup(formula);
    if (check.accepted)
        return QString();
    return QCoreApplication::translate("MathMLItem", "Chyba v matematickém výrazu na řádku %1 sloupci %2:\n")
               .arg(check.line)
               .arg(check.column)
        + check.message;
}

QPixmap MathMLItem::renderFormula(int itemId, const QString &formula, const QString &brush, const QString &pen,
                                  int width, MainWindow *window)
{
    if (window) {
        const QPixmap stored = window->pixmapOfItem(itemId, false, formulaKey(formula, brush, pen));
        if (!stored.isNull())
            return stored;
    }
    const int asked = qBound(1, width, 1000);
    const FormulaCheck check = checkFormulaMarkup(formula);
    if (!check.accepted)
        return formulaErrorPicture(check, asked);
    QColor background = colorFromString(brush);
    QColor ink = colorFromString(pen);
    if (!background.isValid())
        background = Qt::white;
    if (!ink.isValid())
        ink = Qt::black;
    FormulaPage page;
    int points = formulaBaseFontPoints;
    QRect box = page.layOut(formula, points, background, ink);
    if (box.isNull())
        return formulaErrorPicture(check, asked);
    // Larger font steps until the formula is as wide as asked; never smaller.
    int h = box.width();
    if (h < asked) {
        int n = qMax(points, 1);
        for (;;) {
            int m = int(std::lround(double(n) * asked / h));
            if (m <= n)
                m = n + 1;
            if (m > 2000)
                break;
            const QRect grown = page.layOut(formula, m, background, ink);
            if (grown.isNull())
                break;
            const int h2 = grown.width();
            points = m;
            box = grown;
            if (h2 == h || h2 >= asked)
                break;
            n = m;
            h = h2;
        }
    }
    return page.picture(box, background);
}

} // namespace vq

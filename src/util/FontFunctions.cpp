/*
 * Chooses fonts, turns font names into CSS text and fits word-wrapped text into rectangles. The
 * family list feeds the sans-serif search, whose result is kept in a static variable for later
 * calls. For text, a temporary label is set up the same way whether it is measured or painted, so
 * that the size found by the search holds for the painting too. Painting then goes through a
 * pixmap onto the caller's painter.
 */
#include "util/FontFunctions.h"

#include "app/FontDialog.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QRegExp>
#include <QRegularExpression>
#include <QtMath>

namespace vq {

bool chooseFont(QFont &font, QWidget *parent, bool showBold, bool showItalic, bool showUnderline,
                bool showStrikeout)
{
    bool ok = false;
    const QFont chosen =
        FontDialog::getFont(&ok, font, parent, QCoreApplication::translate("QObject", "Zvol font"),
                            showBold, showItalic, showUnderline, showStrikeout);
    // A cancelled dialog must leave the caller's font as it was, so the result is copied only on
    // acceptance.
    if (ok)
        font = chosen;
    return ok;
}

QString fontCss(const QFont &font)
{
    // Qt reports a negative point size for a font sized in pixels, so the unit follows from that:
    // 10.5 points give "10.5pt", 16 pixels give "16px".
    const QString size = font.pointSizeF() < 0
                             ? QString::number(font.pixelSize()) + QStringLiteral("px")
                             : QString::number(font.pointSizeF(), 'g', 6) + QStringLiteral("pt");
    return QStringLiteral("font-family: ") + font.family() + QStringLiteral("; font-size: ") + size;
}

QStringList fontFamilyNames()
{
    static const QRegularExpression foundry(QStringLiteral("\\s*\\[[^\\]]*\\]$"));
    QStringList names;
    for (QString family : QFontDatabase().families()) {
        family.remove(foundry);
        // The foundry is already cut off here, so equal families meet as duplicates; the first
        // spelling stays. A name that was nothing but a bracketed part is empty by now and is
        // dropped.
        if (!family.isEmpty() && !names.contains(family, Qt::CaseInsensitive))
            names << family;
    }
    return names;
}

// Escapes what would end the string early and drops control characters: O'Neil becomes 'O\'Neil'.
// The blank after \22 ends the hexadecimal escape, so a following digit or letter is not read as
// part of it.
QString cssFontFamily(const QString &family)
{
    QString quoted = QStringLiteral("'");
    for (const QChar c : family.trimmed()) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('\''))
            quoted += QLatin1Char('\\') + QString(c);
        else if (c == QLatin1Char('"'))
            // Also safe inside a double-quoted attribute.
            quoted += QStringLiteral("\\22 ");
        else if (c.category() != QChar::Other_Control)
            quoted += c;
    }
    return quoted + QLatin1Char('\'');
}

QString cssFontFamilyList(const QString &families)
{
    static const QStringList generic = {QStringLiteral("serif"), QStringLiteral("sans-serif"),
                                        QStringLiteral("monospace"), QStringLiteral("cursive"),
                                        QStringLiteral("fantasy")};
    QStringList parts;
    for (const QString &part : families.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString name = part.trimmed();
        if (name.isEmpty())
            continue;
        // The length check keeps a lone quote character from counting as both the opening and the
        // closing one.
        const bool quoted = name.size() >= 2 && (name.startsWith(QLatin1Char('\'')) || name.startsWith(QLatin1Char('"')))
                            && name.endsWith(name.at(0));
        // Quoted names are tested before the generic ones, because a quoted "serif" names a family
        // and must stay a string. Arial, Sans-Serif becomes 'Arial', sans-serif.
        if (quoted)
            parts << cssFontFamily(name.mid(1, name.size() - 2));
        else if (generic.contains(name, Qt::CaseInsensitive))
            parts << name.toLower();
        else
            parts << cssFontFamily(name);
    }
    return parts.join(QStringLiteral(", "));
}

QString sansFamilyAmong(const QStringList &families)
{
    const QStringList patterns = {QStringLiteral("\\barial\\b"),
                                  QStringLiteral("\\bmicrosoft sans serif\\b"),
                                  QStringLiteral("\\bsans[ -]serif\\b")};
    // The patterns stand in order of preference: a later one is tried only when no family matched
    // the earlier ones. Among matches the shortest wins, so "Arial" beats "Arial Black"; on equal
    // length the first stays.
    for (const QString &pattern : patterns) {
        const QRegExp expression(pattern, Qt::CaseSensitive, QRegExp::RegExp);
        QString best;
        for (const QString &family : families) {
            if (expression.indexIn(family.toLower()) >= 0 && (best.isNull() || family.size() < best.size()))
                best = family;
        }
        if (!best.isNull())
            return best;
    }
    return QString();
}

void fixFontFamily(QFont &font)
{
    // Null: not searched yet; empty: searched without result.
    static QString chosen;
    if (chosen.isNull()) {
        chosen = sansFamilyAmong(fontFamilyNames());
        if (chosen.isNull())
            chosen = QLatin1String("");
    }
    if (!chosen.isEmpty())
        font.setFamily(chosen);
}

namespace {

bool labelFits(QLabel &label, QFont &font, int pointSize, const QSize &target)
{
    font.setPointSize(pointSize);
    label.setFont(font);
    const QSize hint = label.sizeHint();
    return hint.width() <= target.width() && hint.height() <= target.height();
}

void prepareWrappedLabel(QLabel &label, const QString &text, int alignment)
{
    label.setText(text);
    label.setWordWrap(true);
    label.setAlignment(Qt::Alignment(alignment));
    label.setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Binary search for the largest size that fits, relying on the text's needs growing with the size.
// With largest 12 and a limit of 10 it tries 9, 11 and 10. Size 5 is the floor and is returned
// without being measured.
int fittingPointSize(QLabel &label, QFont &font, const QSize &target, int largest)
{
    if (largest <= 5)
        return largest;
    int low = 5;
    int high = largest;
    while (low < high) {
        // Rounding up is needed for progress: with low 5 and high 6, rounding down would give 5
        // again and the loop would not end.
        const int middle = (low + high + 1) / 2;
        if (labelFits(label, font, middle, target)) {
            low = middle;
        } else {
            if (middle <= 6)
                return 5;
            high = middle - 1;
        }
    }
    return high;
}

} // namespace

int wrappedTextPointSize(const QString &text, int alignment, const QSize &target, int largest)
{
    QLabel label;
    prepareWrappedLabel(label, text, alignment);
    QFont font = label.font();
    return fittingPointSize(label, font, target, largest);
}

void drawWrappedText(QPainter *painter, const QRect &rect, const QString &text, int alignment,
                     int largest, double scale)
{
    QLabel label;
    prepareWrappedLabel(label, text, alignment);
    const QSize target(qRound(rect.width() * scale), qRound(rect.height() * scale));
    QFont font = label.font();
    const int size = fittingPointSize(label, font, target, largest);
    // The search leaves the font at the last size it tried, which may be one that did not fit, so
    // the result is set again.
    font.setPointSize(size);
    label.setFont(font);
    QPalette palette = label.palette();
    // The window background is rendered as well; a transparent one lets what is already painted
    // show through behind the text.
    palette.setColor(QPalette::Window, Qt::transparent);
    label.setPalette(palette);
    renderWidgetInto(painter, rect, &label);
}

void renderWidgetInto(QPainter *painter, const QRect &rect, QWidget *widget)
{
    widget->setFixedSize(rect.width(), rect.height());
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    QPixmap pixmap(rect.width(), rect.height());
    // A new pixmap has undefined content, so it is cleared before the widget is rendered onto it.
    pixmap.fill(QColor(0, 0, 0, 0));
    widget->render(&pixmap, QPoint(), QRegion(),
                   QWidget::DrawWindowBackground | QWidget::DrawChildren);
    painter->drawPixmap(rect.topLeft(), pixmap);
}

} // namespace vq

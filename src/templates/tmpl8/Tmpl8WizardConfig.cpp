// The configuration file the container wizard writes: the configurator's
// layout of "sample.xml" filled from the wizard's pages and rows.
#include "templates/tmpl8/Tmpl8Wizard.h"

#include "templates/tmpl8/Tmpl8ConfigBlocks.h"
#include "templates/tmpl8/Tmpl8Model.h"
#include "templates/tmpl8/Tmpl8Row.h"
#include "templates/tmpl8/Tmpl8WizardCont.h"
#include "templates/tmpl8/Tmpl8WizardItem.h"
#include "templates/tmpl8/Tmpl8WizardPageConts.h"
#include "templates/tmpl8/Tmpl8WizardPageItems.h"
#include "templates/tmpl8/Tmpl8WizardPageName.h"
#include "templates/tmpl8/Tmpl8WizardPageOptional.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

namespace vq {

namespace {

// "#", the opacity (100 - transparency, two digits; none when opaque) and
// the six hex digits of the colour.
QString tmpl8WizardColor(const QColor &color, int transparency)
{
    // name() gives "#rrggbb" and mid(1) drops the "#", since the opacity may have to go between
    // the two. An invalid colour, as in a row whose colour was never set, is written as black.
    const QString digits = (color.isValid() ? color : QColor(Qt::black)).name(QColor::HexRgb).mid(1);
    // The upper bound of 99 keeps the opacity at 1 or more, so the two-digit field is never "00".
    const int t = qBound(0, transparency, 99);
    if (t == 0)
        return QLatin1Char('#') + digits;
    // The opacity is decimal and padded with a zero, unlike the hex colour after it: red with
    // transparency 30 becomes "#70ff0000", with transparency 95 "#05ff0000".
    return QStringLiteral("#%1").arg(100 - t, 2, 10, QLatin1Char('0')) + digits;
}

// Builds one text element of fixed left, width and height; only its top varies. The font family
// and the text are escaped because they may hold markup characters, while background goes in as it
// is, so callers must pass a value that is fit for an attribute.
QString tmpl8WizardTextLine(const char *element, int top, const QFont &font, const QColor &color,
                            const QString &background, const QString &text)
{
    const QString name = QString::fromLatin1(element);
    return QStringLiteral("<") + name + QStringLiteral(" left=\"60\" top=\"") + QString::number(top)
           + QStringLiteral("\" width=\"600\" height=\"80\" font=\"") + font.family().toHtmlEscaped()
           + QStringLiteral("\" size=\"") + QString::number(font.pointSize()) + QStringLiteral("\" color=\"")
           + tmpl8WizardColor(color, 0) + QStringLiteral("\" background=\"") + background + QStringLiteral("\">")
           + text.toHtmlEscaped() + QStringLiteral("</") + name + QStringLiteral(">\n");
}

// Copies the places out, lets tmpl8PlaceBoxes change the copy and writes it back by index, so the
// order and number of the rectangles must stay those of the rows. The list is const but its
// pointers are not: the new places stay in the wizard's own rows. Row can be any type with a rect
// member.
template <typename Row>
void tmpl8WizardPlaceRows(const QList<Row *> &rows, bool itemsBand)
{
    QList<QRect> rects;
    for (const Row *row : rows)
        rects << row->rect;
    tmpl8PlaceBoxes(rects, itemsBand);
    for (int i = 0; i < rows.size(); ++i)
        rows.at(i)->rect = rects.at(i);
}

} // namespace

QString Tmpl8Wizard::configText()
{
    // A box without a place would have no area on the exercise screen: it
    // gets the configurator's automatic grid cell.
    tmpl8WizardPlaceRows(containers(), false);
    // Must run before the elements are built below, since these read rect from the rows.
    // Containers and items are placed in separate calls, told apart by the flag.
    tmpl8WizardPlaceRows(items(), true);
    const Tmpl8WizardPageOptional *opt = pageOptional;
    const QStringList types{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    // value() falls back to "A" for an index outside the list, including the -1 of a combo box
    // with no selection.
    const QString type = types.value(opt->cbType->currentIndex(), QStringLiteral("A"));
    // Only index 1 means "click"; every other index, -1 included, gives "drag".
    const QString mode = opt->cbMode->currentIndex() == 1 ? QStringLiteral("click") : QStringLiteral("drag");
    QString text = tmpl8ConfigHead();
    text += QStringLiteral("<workspace left=\"0\" top=\"0\" width=\"1124\" height=\"768\" background=\"")
            + opt->leBg->text().toHtmlEscaped() + QStringLiteral("\"\n   color=\"")
            + tmpl8WizardColor(opt->bgColor, opt->sbBgTransparency->value()) + QStringLiteral("\" type=\"") + type
            + QStringLiteral("\" mode=\"") + mode + QStringLiteral("\">\n");
    text += tmpl8WizardTextLine("header", 10, pageName->nameFont, pageName->nameColor, QString(),
                                pageName->leName->text());
    text += tmpl8WizardTextLine("todo", 50, pageName->taskFont, pageName->taskColor, QStringLiteral("#ffffff"),
                                pageName->leTask->text());
    text += tmpl8ConfigHelpAndFinal();
    text += QStringLiteral("<containers>\n");
    // One on/off choice serves all visible containers; a container with visible unset is written
    // as "invisible" whatever was chosen here.
    const QString shown = opt->cbShow->currentIndex() == 1 ? QStringLiteral("off") : QStringLiteral("on");
    int number = 0;
    // The numbers start at 1 and follow the list order, which is what ties an item's type below to
    // its container.
    for (const Tmpl8WizardCont *cont : containers())
        text += tmpl8ContainerElement(++number, cont->rect, cont->image,
                                      cont->visible ? shown : QStringLiteral("invisible"), cont->font,
                                      tmpl8WizardColor(cont->color, cont->transparency), cont->text);
    text += QStringLiteral("</containers>\n\n<items right=\"right.png\" bad=\"bad.png\">\n");
    const int count = containers().size();
    for (const Tmpl8WizardItem *item : items()) {
        // The 0-based index becomes a 1-based upper-case hex number: 0 gives "1", 9 gives "A", 15
        // gives "10". With three containers, index 3 (the choice for no container) and -1 both
        // fall outside the range and give "bad".
        const QString itemType = item->container >= 0 && item->container < count
                                     ? QString::number(item->container + 1, 16).toUpper()
                                     : QStringLiteral("bad");
        text += tmpl8ItemElement(itemType, item->rect, item->image, item->okSound, item->errSound, item->font,
                                 tmpl8WizardColor(item->color, item->transparency), item->text);
    }
    text += QStringLiteral("</items>\n\n");
    text += tmpl8ConfigTail();
    return text;
}

} // namespace vq

/*
 * Holds one line of the template-8 table, moving its values between the cell widgets, the object's
 * own fields and an XML element. The constructor wires the buttons, fills the container combo and
 * then either reads an element or picks a default colour. From then on position, sounds, font and
 * colour live in the fields, while text, picture, visibility and container choice are read from
 * the widgets when needed. The two XML methods gather both kinds and hand them to free functions
 * that build the element text. Whether the row has a container combo decides throughout if it acts
 * as a container or an item.
 */
#include "templates/tmpl8/Tmpl8Row.h"

#include "app/Prompts.h"
#include "net/Browser.h"
#include "templates/tmpl8/FileSelectWithVal.h"
#include "templates/tmpl8/ItemSndChooser.h"
#include "util/FontFunctions.h"
#include "util/ItemIcons.h"
#include "util/PathConfinement.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QXmlStreamReader>
#include <QColorDialog>

namespace vq {

namespace {

const char *const tmpl8ItemColors[12] = {"#ff0000", "#00ff00", "#0000ff", "#ffff00", "#ff00ff", "#00ffff",
                                         "#777777", "#ff7700", "#ff0077", "#7700ff", "#0077ff", "#00ff77"};

// Items cycle through the twelve colours, so index 13 gets entry 1, "#00ff00". Containers have
// three colours of their own, and grey from index 3 on.
QColor tmpl8RowDefaultColor(bool container, int index)
{
    if (!container)
        return QColor(QLatin1String(tmpl8ItemColors[index % 12]));
    switch (index) {
    case 0:
        return QColor(QStringLiteral("#ffff00"));
    case 1:
        return QColor(QStringLiteral("#00ffff"));
    case 2:
        return QColor(QStringLiteral("#ff00ff"));
    default:
        return QColor(QStringLiteral("#777777"));
    }
}

// A whole number, or 0.
int tmpl8RowNumber(const QXmlStreamAttributes &attributes, const char *name)
{
    bool ok = false;
    // Text that is not entirely a number, such as "12px", fails the conversion and counts as 0,
    // just like a missing attribute.
    const int value = attributes.value(QLatin1String(name)).toInt(&ok);
    return ok ? value : 0;
}

// readElement ignores these names, so such a row keeps its default font family.
bool tmpl8IsPlaceholderFont(const QString &family)
{
    static const char *const names[] = {"CONTAFONT", "CONTBFONT", "CONTCFONT",
                                        "ITEMAFONT", "ITEMBFONT", "ITEMCFONT"};
    for (const char *name : names) {
        if (family == QLatin1String(name))
            return true;
    }
    return false;
}

} // namespace

const QString Tmpl8Row::defaultFontFamily = QStringLiteral("Arial");

QString tmpl8OpacityColor(const QColor &color)
{
    const QString digits = color.name(QColor::HexRgb).mid(1);
    // Full opacity has to leave here: 100 percent would take three digits and break the
    // nine-character form. Alpha 254 gives 99.6, cut to 99, so two digits are enough for what
    // follows.
    if (color.alpha() > 254)
        return QLatin1Char('#') + digits;
    // The fraction is cut, not rounded: alpha 128 gives 50.2 and is written as 50.
    const int percent = int(float(color.alpha()) / 255.0f * 100.0f);
    // The zero padding keeps the length fixed: 5 percent becomes "05".
    return QStringLiteral("#%1%2").arg(percent, 2, 10, QLatin1Char('0')).arg(digits);
}

QColor tmpl8ColorFromOpacityForm(const QString &value)
{
    // The length alone selects the form, "#" plus two opacity digits plus six colour digits. Such
    // a value can't go straight to QColor, which would take the first pair as hexadecimal alpha:
    // 50 would mean 80 of 255 instead of half.
    if (value.size() != 9)
        return QColor(value);
    QColor color(QLatin1Char('#') + value.right(6));
    bool ok = false;
    const int percent = value.mid(1, 2).toInt(&ok);
    // 50 percent gives 127.5, cut to 127. Unreadable digits give alpha 0, which setColor treats as
    // no colour.
    color.setAlpha(int(float(ok ? percent : 0) / 100.0f * 255.0f));
    return color;
}

QString tmpl8TitleFolder(const QDir &exerciseDir)
{
    return Browser::titleFolderOf(exerciseDir.absolutePath() + QStringLiteral("/sample.xml"));
}

QString tmpl8PicturePath(const QDir &exerciseDir, const QString &name)
{
    // Names come from the configuration file: relative ones only.
    if (name.isEmpty() || QDir::isAbsolutePath(name) || name.startsWith(QLatin1Char('/')))
        return QString();
    const QString exercise = exerciseDir.absolutePath();
    const QString title = tmpl8TitleFolder(exerciseDir);
    const QString relative = QDir(title).relativeFilePath(exercise);
    // The name is relative to the exercise but the limit is the title folder, so the exercise's
    // own path within the title goes in front: with the exercise in "e1", "a.png" becomes
    // "e1/a.png". When both folders are the same the relative path is "." and the name is used
    // alone.
    return resolveInside(title, relative == QLatin1String(".") ? name : relative + QLatin1Char('/') + name);
}

QString tmpl8ContainerChoice(int number, const QString &text)
{
    const QString shown = text.trimmed();
    // A text of blanks only counts as none, so container 3 is then offered as "Kontejner 3".
    return shown.isEmpty() ? Tmpl8Row::tr("Kontejner ") + QString::number(number) : shown;
}

Tmpl8Row::Tmpl8Row(const QDir &dir_, QPushButton *optionButton_, QPushButton *colorButton_,
                   FileSelectWithVal *imageCell_, QLineEdit *textEdit_, QPushButton *fontButton,
                   QComboBox *containerCombo_, int containerCount, QXmlStreamReader *reader, int rowIndex)
    : font(defaultFontFamily, 18), dir(dir_), optionButton(optionButton_), colorButton(colorButton_),
      imageCell(imageCell_), textEdit(textEdit_), containerCombo(containerCombo_)
{
    fontButton->setIcon(QIcon(*iconText()));
    fontButton->setIconSize(QSize(22, 22));
    // The QObject base is private: connections by name.
    connect(colorButton, SIGNAL(clicked()), this, SLOT(slot_selCol()));
    connect(fontButton, SIGNAL(clicked()), this, SLOT(slot_selFont()));
    if (containerCombo) {
        optionButton->setIcon(QIcon(*iconAudio()));
        connect(optionButton, SIGNAL(clicked()), this, SLOT(slot_selSnd()));
    } else {
        optionButton->setIcon(QIcon(QStringLiteral(":/general/resources/images/invisible.png")));
        optionButton->setCheckable(true);
    }
    // The entries must exist before readElement runs, because it checks the item's type against
    // the number of entries in the combo.
    if (containerCombo) {
        initContainerChoices();
        setContainerCount(containerCount);
    }
    QColor found;
    if (reader)
        readElement(reader);
    // readElement sets only the field; setColor below brings the button into line. An element
    // without a colour therefore shows "X" and does not get the default colour.
    if (reader)
        found = colour;
    else
        found = tmpl8RowDefaultColor(isContainer(), rowIndex);
    setColor(found);
}

Tmpl8Row::~Tmpl8Row() = default;

// Expects the reader on the start tag of the element. The attributes are taken first, since
// reading the text moves the reader on.
void Tmpl8Row::readElement(QXmlStreamReader *reader)
{
    const QXmlStreamAttributes attributes = reader->attributes();
    left = tmpl8RowNumber(attributes, "left");
    top = tmpl8RowNumber(attributes, "top");
    // Right and bottom are inclusive: left 10 and width 100 give right 109. A width of 0 gives
    // right = left - 1, the same empty state as the field defaults.
    right = tmpl8RowNumber(attributes, "width") + left - 1;
    bottom = tmpl8RowNumber(attributes, "height") + top - 1;
    const QString colorValue = attributes.value(QLatin1String("color")).toString();
    colour = colorValue.isEmpty() ? QColor() : tmpl8ColorFromOpacityForm(colorValue);
    setImageFile(true, attributes.value(QLatin1String("img")).toString());
    const QString family = attributes.value(QLatin1String("font")).toString();
    if (!family.isEmpty() && !tmpl8IsPlaceholderFont(family))
        font.setFamily(family);
    bool sizeOk = false;
    const int size = attributes.value(QLatin1String("size")).toInt(&sizeOk);
    // A missing, unreadable or non-positive size leaves the constructor's 18 points.
    if (sizeOk && size > 0)
        font.setPointSize(size);
    if (isContainer()) {
        if (attributes.value(QLatin1String("show")) == QLatin1String("invisible"))
            optionButton->setChecked(true);
    } else {
        okSound = attributes.value(QLatin1String("snd_ok")).toString();
        errSound = attributes.value(QLatin1String("snd_err")).toString();
        const QString type = attributes.value(QLatin1String("type")).toString();
        // The last entry stands for no container and is the fallback for whatever doesn't name an
        // existing one. With three containers there are four entries: type "2" selects index 1,
        // while "4" would hit the last entry and so stays there.
        const int last = containerCombo->count() - 1;
        int index = last;
        // "bad" is itself a valid hexadecimal number (2989), so it is sorted out before the
        // conversion.
        if (type != QLatin1String("bad")) {
            bool ok = false;
            const int k = type.toInt(&ok, 16);
            if (ok && k >= 1 && k <= containerCombo->count() && k - 1 < last)
                index = k - 1;
        }
        containerCombo->setCurrentIndex(index);
    }
    // Reading the text leaves the reader on the end tag; an element inside
    // the text is an error the file reader stops at.
    textEdit->setText(reader->readElementText().trimmed());
}

// Keeps field and button in step. A fully transparent colour is stored as an invalid one, which
// the XML methods write as an empty attribute.
void Tmpl8Row::setColor(const QColor &value)
{
    if (value.isValid() && value.alpha() > 0) {
        colour = value;
        // The style uses the colour without its alpha, so the button looks opaque even for a half
        // transparent colour.
        colorButton->setStyleSheet(QStringLiteral("background: ") + value.name(QColor::HexRgb));
        colorButton->setText(QString());
    } else {
        colour = QColor();
        colorButton->setStyleSheet(QString());
        colorButton->setText(QStringLiteral("X"));
    }
}

QString Tmpl8Row::imageFile() const
{
    return imageCell->value().path;
}

void Tmpl8Row::setImageFile(bool readOnly, const QString &name)
{
    imageCell->setFile(readOnly, name);
}

// Exchanges the contents and leaves the widgets in their table lines, so the row objects keep
// their places too. A new field of the row has to be added here, or it stays behind when rows
// trade places.
void Tmpl8Row::swapWith(Tmpl8Row *other)
{
    std::swap(left, other->left);
    std::swap(top, other->top);
    std::swap(right, other->right);
    std::swap(bottom, other->bottom);
    const bool checked = optionButton->isChecked();
    optionButton->setChecked(other->optionButton->isChecked());
    other->optionButton->setChecked(checked);
    std::swap(okSound, other->okSound);
    std::swap(errSound, other->errSound);
    // Goes through setColor instead of a plain swap so that both buttons are repainted.
    const QColor mine = colour;
    setColor(other->colour);
    other->setColor(mine);
    // Both values are fetched before either cell is written; otherwise the second cell would get
    // its own value back.
    const FileSelectValue image = imageCell->value();
    const FileSelectValue otherImage = other->imageCell->value();
    setImageFile(otherImage.local, otherImage.path);
    other->setImageFile(image.local, image.path);
    const QString text = textEdit->text();
    textEdit->setText(other->textEdit->text());
    other->textEdit->setText(text);
    std::swap(font, other->font);
    if (containerCombo && other->containerCombo) {
        // Only the index moves, so both combos are expected to hold the same entries.
        const int index = containerCombo->currentIndex();
        containerCombo->setCurrentIndex(other->containerCombo->currentIndex());
        other->containerCombo->setCurrentIndex(index);
    }
}

void Tmpl8Row::initContainerChoices()
{
    containerCombo->clear();
    containerCombo->addItem(tr("Není"));
}

// Keeps n containers plus "Není" at the end, so that entry must already be there. A negative n and
// a container row are ignored.
void Tmpl8Row::setContainerCount(int n)
{
    if (!containerCombo || n < 0)
        return;
    // Index n is the last surplus container: with five entries and n = 3, entry 3 goes and "Není"
    // moves up from 4 to 3.
    while (containerCombo->count() > n + 1)
        containerCombo->removeItem(n);
    // Inserting before the last entry keeps "Není" at the end. The count before the insertion is
    // also the new number: with "Není" alone it is 1, giving "Kontejner 1".
    while (containerCombo->count() < n + 1)
        containerCombo->insertItem(containerCombo->count() - 1,
                                   tr("Kontejner ") + QString::number(containerCombo->count()));
}

void Tmpl8Row::nameContainerChoices(const QStringList &texts)
{
    if (!containerCombo)
        return;
    // Matching the count first gives every text an entry and leaves "Není" untouched behind them.
    // Saving goes by index, so equal names do no harm.
    setContainerCount(texts.size());
    for (int i = 0; i < texts.size(); ++i)
        containerCombo->setItemText(i, tmpl8ContainerChoice(i + 1, texts.at(i)));
}

void Tmpl8Row::slot_selCol()
{
    const QColor chosen = prompts::getColor(colour, nullptr, tr("Zvol barvu"), QColorDialog::ShowAlphaChannel);
    // An invalid colour leaves the old one in place, whereas a valid one with zero alpha clears
    // it.
    if (chosen.isValid())
        setColor(chosen);
}

void Tmpl8Row::slot_selFont()
{
    chooseFont(font, prompts::dialogParent(), false, false, false, false);
}

void Tmpl8Row::slot_selSnd()
{
    ItemSndChooser chooser(dir, prompts::dialogParent());
    chooser.setOkSound(okSound);
    chooser.setErrSound(errSound);
    // The sounds are taken over only on acceptance; any other result leaves both as they were.
    if (prompts::runOnDialogStack(&chooser) == QDialog::Accepted) {
        okSound = chooser.okSound();
        errSound = chooser.errSound();
    }
}

QString tmpl8ContainerElement(int number, const QRect &box, const QString &image, const QString &show,
                              const QFont &font, const QString &color, const QString &text)
{
    // The edges are inclusive, hence the + 1: left 10 and right 109 give 100. This undoes the - 1
    // in readElement.
    const QString width = QString::number(box.right() - box.left() + 1);
    const QString height = QString::number(box.bottom() - box.top() + 1);
    // One pass over all values: a name holding "%1" stays as it is.
    return QStringLiteral("    <container type=\"%1\" left=\"%2\" top=\"%3\" width=\"%4\" height=\"%5\"\n"
                          "        img=\"%6\" drop_left=\"0\" drop_top=\"0\" drop_width=\"%4\"\n"
                          "        drop_height=\"%5\" show=\"%7\"\n"
                          "        font=\"%8\" size=\"%9\" font_color=\"#000000\" color=\"")
               .arg(QString::number(number, 16).toUpper(), QString::number(box.left()), QString::number(box.top()),
                    width, height, image.toHtmlEscaped(), show, font.family().toHtmlEscaped(),
                    QString::number(font.pointSize()))
           + color.toHtmlEscaped() + QStringLiteral("\">") + text.toHtmlEscaped() + QStringLiteral("</container>\n");
}

QString tmpl8ItemElement(const QString &type, const QRect &box, const QString &image, const QString &okSound,
                         const QString &errSound, const QFont &font, const QString &color, const QString &text)
{
    // The placeholders end at %9, so size, colour and text are joined on afterwards. The type goes
    // in as given, either "bad" or a hexadecimal number from itemXml.
    return QStringLiteral("    <item type=\"%1\" left=\"%2\" top=\"%3\" width=\"%4\" height=\"%5\" img=\"%6\"\n"
                          "        snd_ok=\"%7\" snd_err=\"%8\"\n"
                          "        font=\"%9\" size=\"")
               .arg(type, QString::number(box.left()), QString::number(box.top()),
                    QString::number(box.right() - box.left() + 1), QString::number(box.bottom() - box.top() + 1),
                    image.toHtmlEscaped(), okSound.toHtmlEscaped(), errSound.toHtmlEscaped(),
                    font.family().toHtmlEscaped())
           + QString::number(font.pointSize()) + QStringLiteral("\" font_color=\"#000000\" color=\"")
           + color.toHtmlEscaped() + QStringLiteral("\">") + text.toHtmlEscaped() + QStringLiteral("</item>\n");
}

QString Tmpl8Row::containerXml(int number, bool showOn) const
{
    // The checked button wins over showOn, which only decides between "on" and "off" for the other
    // containers.
    const QString show = optionButton->isChecked() ? QStringLiteral("invisible")
                         : showOn                  ? QStringLiteral("on")
                                                   : QStringLiteral("off");
    const QString color = colour.isValid() ? tmpl8OpacityColor(colour) : QString();
    // The rectangle is built from two corner points because right and bottom are inclusive. An
    // unplaced row (0, 0, -1, -1) is written with width and height 0.
    return tmpl8ContainerElement(number, QRect(QPoint(left, top), QPoint(right, bottom)), imageFile(), show, font,
                                 color, textEdit->text());
}

bool Tmpl8Row::belongsToContainer() const
{
    // The last entry of the combo is "Není".
    const int index = containerCombo ? containerCombo->currentIndex() : -1;
    // With three containers, indexes 0 to 2 belong and 3 does not. A container row has no combo,
    // gets -1 and so yields false.
    return index >= 0 && index < containerCombo->count() - 1;
}

QString Tmpl8Row::itemXml() const
{
    // The counterpart of the type handling in readElement: numbers start at 1 and are hexadecimal,
    // so index 9 is written as "A".
    const QString type = belongsToContainer()
                             ? QString::number(containerCombo->currentIndex() + 1, 16).toUpper()
                             : QStringLiteral("bad");
    const QString color = colour.isValid() ? tmpl8OpacityColor(colour) : QString();
    return tmpl8ItemElement(type, QRect(QPoint(left, top), QPoint(right, bottom)), imageFile(), okSound, errSound,
                            font, color, textEdit->text());
}

} // namespace vq

#include "moc_Tmpl8Row.cpp"

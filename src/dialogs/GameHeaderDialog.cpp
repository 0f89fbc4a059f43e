/*
 * Edits a two-line header block and converts it to XML and back. Texts, sounds and icon sizes live
 * in the widgets, while fonts and colours live in members that the style sheets just mirror, so a
 * change of a font or colour must be followed by the matching update call. buildUi() has to run
 * first in the constructor, because buttons are then looked up, and slots bound, by object name.
 * Writing and reading use the same attribute names, so a written block can be read in again.
 */
#include "dialogs/GameHeaderDialog.h"

#include "games/common/SkipToEndElement.h"
#include "app/Prompts.h"
#include "util/FontFunctions.h"
#include "util/ImageImport.h"
#include "util/TitleFiles.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <QXmlStreamReader>

namespace vq {

namespace {

// The name is more than a label: findChild() and connectSlotsByName() in the constructor find the
// button by it. A null icon is allowed and used for the colour buttons, which show their colour
// through a style sheet.
QToolButton *headerDialogButton(QWidget *parent, const QString &name, const char *icon)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    if (icon)
        button->setIcon(QIcon(QLatin1String(icon)));
    button->setMaximumSize(26, 26);
    return button;
}

QSpinBox *headerDialogSpin(QWidget *parent, const QString &name)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(name);
    // setValue() clamps to this range, so a number read from a file ends up between 0 and 9999.
    box->setRange(0, 9999);
    return box;
}

QLineEdit *headerDialogEdit(QWidget *parent, const QString &name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

QLabel *headerDialogLabel(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

// Numbers that do not parse are 0.
int headerDialogNumber(const QXmlStreamAttributes &attributes, const char *name)
{
    return attributes.value(QLatin1String(name)).toString().toInt();
}

// The field shows the text at half its stored size: 64 gives "32px", 48 gives "24px" and 25 gives
// "12.5px". The font itself keeps the full size.
QString headerDialogStyle(const QFont &font, const QColor &color)
{
    return QStringLiteral("font-family:") + font.family() + QStringLiteral(";font-size:")
           + QString::number(font.pixelSize() / 2.0, 'g', 6) + QStringLiteral("px;color:")
           + GameHeaderDialog::colorText(color) + QLatin1Char(';');
}

} // namespace

GameHeaderDialog::GameHeaderDialog(const QDir &folder, QWidget *parent)
    : QDialog(parent), help(QStringLiteral("pages/insgameheader.html")), exerciseFolder(folder)
{
    buildUi();
    // The reset buttons have no members, so they are fetched by the names buildUi() gave them.
    connect(findChild<QToolButton *>(QStringLiteral("sndHeaderReset")), &QToolButton::clicked,
            sndHeader, &QLineEdit::clear);
    connect(findChild<QToolButton *>(QStringLiteral("sndHeaderIconReset")), &QToolButton::clicked,
            sndHeaderIcon, &QLineEdit::clear);
    connect(findChild<QToolButton *>(QStringLiteral("sndTodoReset")), &QToolButton::clicked,
            sndTodo, &QLineEdit::clear);
    connect(findChild<QToolButton *>(QStringLiteral("sndTodoIconReset")), &QToolButton::clicked,
            sndTodoIcon, &QLineEdit::clear);
    // The fonts are sized in pixels, as the XML writes pixelSize(). The colours are not set here;
    // while invalid they count as black through colorText().
    fontHeader.setFamily(QStringLiteral("Arial"));
    fontHeader.setPixelSize(64);
    fontTodo.setFamily(QStringLiteral("Arial"));
    fontTodo.setPixelSize(48);
    headerColorSel->setStyleSheet(QStringLiteral("background: ") + colorText(colorHeader));
    todoColorSel->setStyleSheet(QStringLiteral("background: ") + colorText(colorTodo));
    updateHeaderStyle();
    updateTodoStyle();
    // Binds each on_name_signal slot to the child of that name, so the children must already exist
    // and be named.
    QMetaObject::connectSlotsByName(this);
}

GameHeaderDialog::~GameHeaderDialog() = default;

void GameHeaderDialog::buildUi()
{
    setObjectName(QStringLiteral("GameHeaderDialog"));
    setWindowTitle(tr("Nastavení záhlaví"));
    resize(506, 492);
    auto *top = new QVBoxLayout(this);

    // One group per line; both have the same rows.
    auto buildGroup = [this, top](bool isHeader) {
        // The middle part of the object names: "snd" + "Header" + "Add" is the button that
        // on_sndHeaderAdd_clicked() is bound to.
        const QString p = isHeader ? QStringLiteral("Header") : QStringLiteral("Todo");
        auto *group = new QGroupBox(isHeader ? tr("Nadpis") : tr("Úkol"), this);
        group->setObjectName(isHeader ? QStringLiteral("grpHeader") : QStringLiteral("grpTodo"));
        auto *form = new QFormLayout(group);

        QLineEdit *sound = headerDialogEdit(group, QStringLiteral("snd") + p);
        auto *soundRow = new QHBoxLayout;
        soundRow->addWidget(sound);
        soundRow->addWidget(headerDialogButton(group, QStringLiteral("snd") + p + QStringLiteral("Add"),
                                               ":/general/resources/images/audio.png"));
        soundRow->addWidget(headerDialogButton(group, QStringLiteral("snd") + p + QStringLiteral("Reset"),
                                               ":/graphicstoolbox/resources/images/reset.png"));
        form->addRow(headerDialogLabel(group, QStringLiteral("lbSnd") + p, tr("Zvuk:")), soundRow);

        QLineEdit *icon = headerDialogEdit(group, QStringLiteral("snd") + p + QStringLiteral("Icon"));
        auto *iconRow = new QHBoxLayout;
        iconRow->addWidget(icon);
        iconRow->addWidget(headerDialogButton(group, QStringLiteral("snd") + p + QStringLiteral("IconAdd"),
                                              ":/graphicstoolbox/resources/images/new_image.png"));
        iconRow->addWidget(headerDialogButton(group, QStringLiteral("snd") + p + QStringLiteral("IconReset"),
                                              ":/graphicstoolbox/resources/images/reset.png"));
        form->addRow(headerDialogLabel(group, QStringLiteral("lbSnd") + p + QStringLiteral("Icon"), tr("Ikona zvuku:")),
                     iconRow);

        QSpinBox *width = headerDialogSpin(group, QStringLiteral("snd") + p + QStringLiteral("Width"));
        QSpinBox *height = headerDialogSpin(group, QStringLiteral("snd") + p + QStringLiteral("Height"));
        auto *sizeRow = new QHBoxLayout;
        sizeRow->addWidget(width);
        sizeRow->addWidget(headerDialogLabel(group, QStringLiteral("lbSnd") + p + QStringLiteral("X"), QStringLiteral("x")));
        sizeRow->addWidget(height);
        QLabel *info = headerDialogLabel(group, QStringLiteral("lbSnd") + p + QStringLiteral("Info"),
                                         tr("0 - velikost podle písma"));
        info->setEnabled(false);
        sizeRow->addWidget(info);
        form->addRow(headerDialogLabel(group, QStringLiteral("lbSnd") + p + QStringLiteral("Size"), tr("Velikost ikony:")),
                     sizeRow);

        // The label side of a form row takes a widget, not a layout, so the label and its two
        // buttons are stacked in a widget of their own.
        auto *labelBox = new QWidget(group);
        auto *labelColumn = new QVBoxLayout(labelBox);
        labelColumn->setContentsMargins(0, 0, 0, 0);
        labelColumn->addWidget(headerDialogLabel(group, isHeader ? QStringLiteral("lbHeader") : QStringLiteral("lbTodo"), tr("Text:")));
        QToolButton *fontSel = headerDialogButton(group, isHeader ? QStringLiteral("headerFontSel") : QStringLiteral("todoFontSel"),
                                                  ":/graphicstoolbox/resources/images/text.png");
        QToolButton *colorSel = headerDialogButton(group, isHeader ? QStringLiteral("headerColorSel") : QStringLiteral("todoColorSel"),
                                                   nullptr);
        auto *buttons = new QHBoxLayout;
        buttons->addWidget(fontSel);
        buttons->addWidget(colorSel);
        labelColumn->addLayout(buttons);
        labelColumn->addStretch();
        auto *text = new QPlainTextEdit(group);
        text->setObjectName(isHeader ? QStringLiteral("header") : QStringLiteral("todo"));
        form->addRow(labelBox, text);
        top->addWidget(group);

        // The new widgets go to the members of the line being built; the XML code and the slots
        // reach them through these.
        if (isHeader) {
            sndHeader = sound;
            sndHeaderIcon = icon;
            sndHeaderWidth = width;
            sndHeaderHeight = height;
            headerFontSel = fontSel;
            headerColorSel = colorSel;
            header = text;
        } else {
            sndTodo = sound;
            sndTodoIcon = icon;
            sndTodoWidth = width;
            sndTodoHeight = height;
            todoFontSel = fontSel;
            todoColorSel = colorSel;
            todo = text;
        }
    };
    // The order of the calls is the order on the screen.
    buildGroup(true);
    buildGroup(false);

    auto *marginRow = new QFormLayout;
    sbMarginBottom = headerDialogSpin(this, QStringLiteral("sbMarginBottom"));
    marginRow->addRow(headerDialogLabel(this, QStringLiteral("lbMarginBottom"), tr("Odsazení dole:")), sbMarginBottom);
    top->addLayout(marginRow);

    auto *okRow = new QHBoxLayout;
    okRow->addStretch();
    btnOk = new QPushButton(tr("Zavřít"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    okRow->addWidget(btnOk);
    top->addLayout(okRow);
}

// The help object sees the event first; QDialog gets it in any case and decides the return value.
bool GameHeaderDialog::event(QEvent *event)
{
    help.helpEvent(event);
    return QDialog::event(event);
}

// name() gives "#rrggbb" without alpha, a form that both the style sheets and the QColor
// constructor in readLine() understand.
QString GameHeaderDialog::colorText(const QColor &color)
{
    return color.isValid() ? color.name() : QStringLiteral("#000000");
}

// With a font of 64 pixels, a box at 0 gives "64" and a box at 20 gives "20". The font must be
// sized in pixels, because pixelSize() is -1 for one sized in points.
QString GameHeaderDialog::iconSizeText(const QSpinBox *box, const QFont &font)
{
    return QString::number(box->value() > 0 ? box->value() : font.pixelSize());
}

// Picks the widgets and members of one line and writes them as one element. Free text goes through
// toHtmlEscaped(), which also replaces the double quote, so it can stand inside the quoted
// attributes.
QString GameHeaderDialog::lineXml(bool isHeader) const
{
    const QString tag = isHeader ? QStringLiteral("header") : QStringLiteral("todo");
    const QLineEdit *sound = isHeader ? sndHeader : sndTodo;
    const QLineEdit *icon = isHeader ? sndHeaderIcon : sndTodoIcon;
    const QSpinBox *width = isHeader ? sndHeaderWidth : sndTodoWidth;
    const QSpinBox *height = isHeader ? sndHeaderHeight : sndTodoHeight;
    const QFont &font = isHeader ? fontHeader : fontTodo;
    const QColor &color = isHeader ? colorHeader : colorTodo;
    const QPlainTextEdit *text = isHeader ? header : todo;
    QString xml = QStringLiteral("  <") + tag + QStringLiteral(" sound=\"") + sound->text().toHtmlEscaped()
                  + QLatin1Char('"');
    // An empty icon leaves its attribute out, whereas the sound attribute is written even when
    // empty. readLine() gets an empty string either way.
    if (!icon->text().isEmpty())
        xml += QStringLiteral(" sound-icon=\"") + icon->text().toHtmlEscaped() + QLatin1Char('"');
    xml += QStringLiteral(" sound-width=\"") + iconSizeText(width, font) + QStringLiteral("\" sound-height=\"")
           + iconSizeText(height, font) + QStringLiteral("\" font=\"") + font.family().toHtmlEscaped()
           + QStringLiteral("\" font-size=\"") + QString::number(font.pixelSize())
           + QStringLiteral("\" color=\"") + colorText(color) + QStringLiteral("\">")
           + text->toPlainText().toHtmlEscaped() + QStringLiteral("</") + tag + QStringLiteral(">\n");
    return xml;
}

// The header line is written before the task line; readElements() takes them in either order.
QString GameHeaderDialog::toXml() const
{
    return QStringLiteral("<header-widget margin-bottom=\"") + QString::number(sbMarginBottom->value())
           + QStringLiteral("\">\n") + lineXml(true) + lineXml(false)
           + QStringLiteral("</header-widget>\n\n");
}

// A missing margin attribute leaves the spin box as it was, while one that does not parse sets it
// to 0.
void GameHeaderDialog::readXml(QXmlStreamReader &reader)
{
    if (!reader.isStartElement() || reader.name() != QLatin1String("header-widget"))
        return;
    const QXmlStreamAttributes attributes = reader.attributes();
    if (attributes.hasAttribute(QLatin1String("margin-bottom")))
        sbMarginBottom->setValue(headerDialogNumber(attributes, "margin-bottom"));
    readElements(reader, QStringLiteral("header-widget"));
}

// Walks over the children up to the end tag endName, handing the two known elements to readLine()
// and passing over others. readLine() moves the reader to the end tag of its element, so the loop
// goes on behind it.
void GameHeaderDialog::readElements(QXmlStreamReader &reader, const QString &endName)
{
    for (;;) {
        reader.readNext();
        // Besides the end of the stream this catches an error, after which readNext() makes no
        // more progress and the loop would never end.
        if (reader.atEnd() || reader.hasError())
            return;
        if (reader.isEndElement() && reader.name() == endName)
            return;
        // White space, comments and end tags of children need no action.
        if (!reader.isStartElement())
            continue;
        if (reader.name() == QLatin1String("header"))
            readLine(reader, true);
        else if (reader.name() == QLatin1String("todo"))
            readLine(reader, false);
        else
            skipElement(reader, reader.name().toString());
    }
}

void GameHeaderDialog::skipElement(QXmlStreamReader &reader, const QString &name)
{
    skipToEndElement(reader, name, "vq::GameHeaderDialog");
}

// Replaces all values of one line. A missing attribute counts as empty: it clears its text, sets
// its number to 0 or makes the colour invalid, so nothing of the former line shines through. The
// font size is the exception and keeps its old value.
void GameHeaderDialog::readLine(QXmlStreamReader &reader, bool isHeader)
{
    // The attributes have to be taken before readElementText(), which moves the reader away from
    // the start tag.
    const QXmlStreamAttributes attributes = reader.attributes();
    const QColor color(attributes.value(QLatin1String("color")).toString());
    const QString family = attributes.value(QLatin1String("font")).toString();
    const int pixelSize = headerDialogNumber(attributes, "font-size");
    const QString sound = attributes.value(QLatin1String("sound")).toString();
    const QString icon = attributes.value(QLatin1String("sound-icon")).toString();
    const int width = headerDialogNumber(attributes, "sound-width");
    const int height = headerDialogNumber(attributes, "sound-height");
    // A child element is a stream error; the text read so far is kept.
    const QString text = reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);

    QColor &lineColor = isHeader ? colorHeader : colorTodo;
    QFont &font = isHeader ? fontHeader : fontTodo;
    lineColor = color;
    font.setFamily(family);
    // setPixelSize() accepts sizes above 0 alone, so a missing or unreadable size must not reach
    // it.
    if (pixelSize > 0)
        font.setPixelSize(pixelSize);
    (isHeader ? sndHeader : sndTodo)->setText(sound);
    (isHeader ? sndHeaderIcon : sndTodoIcon)->setText(icon);
    (isHeader ? sndHeaderWidth : sndTodoWidth)->setValue(width);
    (isHeader ? sndHeaderHeight : sndTodoHeight)->setValue(height);
    (isHeader ? header : todo)->setPlainText(text);
    (isHeader ? headerColorSel : todoColorSel)->setStyleSheet(QStringLiteral("background: ") + colorText(lineColor));
    // The style is built from the font and the colour, so it comes after both are set.
    if (isHeader)
        updateHeaderStyle();
    else
        updateTodoStyle();
}

// To be called after a change of fontHeader or colorHeader; the field does not follow them by
// itself.
void GameHeaderDialog::updateHeaderStyle()
{
    header->setStyleSheet(headerDialogStyle(fontHeader, colorHeader));
}

// The same for fontTodo and colorTodo.
void GameHeaderDialog::updateTodoStyle()
{
    todo->setStyleSheet(headerDialogStyle(fontTodo, colorTodo));
}

// Asks for a sound file, passes it to importUserFile() with the exercise folder and puts the
// returned text into the field, from where toXml() writes it. With no file chosen the field stays
// as it is.
void GameHeaderDialog::chooseSound(QLineEdit *field)
{
    const QString file = prompts::getOpenFileName(this, tr("Zvol zvuk pro nadpis"),
                                                     prompts::audioFileDialogPath(),
                                                  tr("Audio soubory (*.wav *.WAV *.mp3 *.MP3 *.ogg *.OGG)"));
    if (file.isEmpty())
        return;
    // The path is returned by reference and stored here, so the next sound chooser starts in the
    // folder used last.
    prompts::audioFileDialogPath() = QFileInfo(file).absolutePath();
    field->setText(importUserFile(file, exerciseFolder, QStringLiteral("audio")));
}

// Works like chooseSound(), but with the image folder and importUserImage(), which is given a size
// of 1600 x 1200 and the order to keep the proportions.
void GameHeaderDialog::chooseIcon(QLineEdit *field)
{
    const QString file = prompts::getOpenFileName(this, tr("Zvol obrázek ikony"),
                                                     prompts::imageFileDialogPath(),
                                                  tr("Obrázky (*.png *.PNG *.jpg *.JPG)"));
    if (file.isEmpty())
        return;
    prompts::imageFileDialogPath() = QFileInfo(file).absolutePath();
    field->setText(importUserImage(file, exerciseFolder, QSize(1600, 1200), Qt::KeepAspectRatio));
}

// A QFont holds either a pixel or a point size, and setting one drops the other. The font is
// therefore turned to points for the chooser and back afterwards: 64 pixels go in as 64 points and
// come out as 64 pixels.
void GameHeaderDialog::chooseLineFont(QFont &font)
{
    // The chooser shows and returns the pixel size as if it were points.
    font.setPointSize(qMax(1, font.pixelSize()));
    chooseFont(font, this, false, false, false, false);
    // Runs even when the chooser changed nothing. Without it pixelSize() would be -1, and the
    // style sheet and the XML would get that value.
    font.setPixelSize(qMax(1, font.pointSize()));
}

// Stores the colour and paints the button with it; the text field is left to the caller, who has
// to call the update method of the line.
void GameHeaderDialog::chooseLineColor(QColor &color, QToolButton *button, const QString &title)
{
    const QColor chosen = prompts::getColor(color, this, title);
    // An invalid colour means that nothing was chosen, so the old one stays.
    if (!chosen.isValid())
        return;
    color = chosen;
    button->setStyleSheet(QStringLiteral("background: ") + colorText(color));
}

// These slots are bound by name alone: renaming one of them or its button breaks the link without
// a compile error.
void GameHeaderDialog::on_sndHeaderAdd_clicked() { chooseSound(sndHeader); }
void GameHeaderDialog::on_sndTodoAdd_clicked() { chooseSound(sndTodo); }
void GameHeaderDialog::on_sndHeaderIconAdd_clicked() { chooseIcon(sndHeaderIcon); }
void GameHeaderDialog::on_sndTodoIconAdd_clicked() { chooseIcon(sndTodoIcon); }

// chooseLineFont() changes the member in place, so the style just has to be built from it again.
void GameHeaderDialog::on_headerFontSel_clicked()
{
    chooseLineFont(fontHeader);
    updateHeaderStyle();
}

void GameHeaderDialog::on_todoFontSel_clicked()
{
    chooseLineFont(fontTodo);
    updateTodoStyle();
}

// The button has its new colour after the first call; the text field gets it with the second.
void GameHeaderDialog::on_headerColorSel_clicked()
{
    chooseLineColor(colorHeader, headerColorSel, tr("Zvol barvu textu"));
    updateHeaderStyle();
}

void GameHeaderDialog::on_todoColorSel_clicked()
{
    chooseLineColor(colorTodo, todoColorSel, tr("Zvol barvu textu"));
    updateTodoStyle();
}

// Nothing is copied here. The values stay in the widgets and members, and the owner reads them
// with toXml().
void GameHeaderDialog::on_btnOk_clicked()
{
    accept();
}

} // namespace vq

#include "moc_GameHeaderDialog.cpp"

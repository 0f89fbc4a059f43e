/*
 * Fills two rows, each a sound button and a label, from the header-widget element of a game's
 * configuration. readXml checks the element and sets the bottom margin, readHeaderAndTodo walks
 * its children, and readRow fills one row and keeps the sound name that the row's click slot plays
 * through the page item. The same widget can be read into again, so its parts are reused, not
 * rebuilt. The item is not owned and may be null.
 */
#include "games/common/GameHeaderWidget.h"

#include "games/common/GamePicture.h"
#include "games/common/SkipToEndElement.h"
#include "items/games/GameItem.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QXmlStreamReader>

namespace vq {

namespace {

QPushButton *headerWidgetSoundButton(QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setFlat(true);
    button->setIcon(QIcon(QStringLiteral(":/general/resources/images/audio.png")));
    button->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    button->hide();
    return button;
}

QLabel *headerWidgetLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setWordWrap(true);
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    label->hide();
    return label;
}

// A missing attribute, or one that is not a whole number, gives 0.
int headerWidgetNumber(const QXmlStreamAttributes &attributes, const char *name)
{
    return attributes.value(QLatin1String(name)).toString().toInt();
}

} // namespace

GameHeaderWidget::GameHeaderWidget(GameItem *item_, QWidget *parent)
    : QWidget(parent), item(item_)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    column = new QVBoxLayout(this);
    auto *headerRow = new QHBoxLayout;
    auto *todoRow = new QHBoxLayout;
    // The rows go in first, so the spacer that readXml adds later ends up under them.
    column->addLayout(headerRow);
    column->addLayout(todoRow);
    buttonHeader = headerWidgetSoundButton(this);
    buttonHeader->setObjectName(QStringLiteral("headerSound"));
    labelHeader = headerWidgetLabel(this);
    labelHeader->setObjectName(QStringLiteral("headerLabel"));
    buttonTodo = headerWidgetSoundButton(this);
    buttonTodo->setObjectName(QStringLiteral("todoSound"));
    labelTodo = headerWidgetLabel(this);
    labelTodo->setObjectName(QStringLiteral("todoLabel"));
    headerRow->addWidget(buttonHeader);
    headerRow->addWidget(labelHeader);
    todoRow->addWidget(buttonTodo);
    todoRow->addWidget(labelTodo);
    // Connected by name at run time: renaming a slot still compiles but leaves its button without
    // effect.
    connect(buttonHeader, SIGNAL(clicked()), this, SLOT(slot_headerSound_clicked()));
    connect(buttonTodo, SIGNAL(clicked()), this, SLOT(slot_todoSound_clicked()));
    setBackgroundColor(Qt::white);
}

GameHeaderWidget::~GameHeaderWidget() = default;

void GameHeaderWidget::setBackgroundColor(const QColor &color)
{
    // paintEvent fills from bgColor, not from the palette, so the two must change together.
    bgColor = color;
    QPalette pal = palette();
    pal.setBrush(QPalette::All, QPalette::Window, QBrush(color));
    setPalette(pal);
}

int GameHeaderWidget::bottomMargin() const
{
    return bottomSpacer ? bottomSpacer->sizeHint().height() : -1;
}

void GameHeaderWidget::readXml(QXmlStreamReader &reader)
{
    if (!reader.isStartElement() || reader.name() != QLatin1String("header-widget"))
        return;
    const QXmlStreamAttributes attributes = reader.attributes();
    if (attributes.hasAttribute(QLatin1String("margin-bottom"))) {
        const int margin = headerWidgetNumber(attributes, "margin-bottom");
        if (bottomSpacer) {
            // A second reading resizes the one spacer instead of stacking another. The layout must
            // then be invalidated, or it goes on using the old size.
            bottomSpacer->changeSize(0, margin, QSizePolicy::Fixed, QSizePolicy::Fixed);
            column->invalidate();
        } else {
            bottomSpacer = new QSpacerItem(0, margin, QSizePolicy::Fixed, QSizePolicy::Fixed);
            // The layout owns the spacer from here on.
            column->addItem(bottomSpacer);
        }
    }
    readHeaderAndTodo(reader);
}

void GameHeaderWidget::readHeaderAndTodo(QXmlStreamReader &reader)
{
    // readRow shows a label again only if it has text, so a label whose row is gone stays hidden
    // after a reread.
    labelHeader->hide();
    labelTodo->hide();
    // atEnd() is also true after a parse error, so broken XML ends the loop too.
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isEndElement() && reader.name() == QLatin1String("header-widget"))
            return;
        if (!reader.isStartElement())
            continue;
        if (reader.name() == QLatin1String("header"))
            readRow(reader, true);
        else if (reader.name() == QLatin1String("todo"))
            readRow(reader, false);
        else
            skipToEndElement(reader, reader.name().toString(), "vq::GameHeaderWidget");
    }
}

void GameHeaderWidget::readRow(QXmlStreamReader &reader, bool isHeader)
{
    const QXmlStreamAttributes attributes = reader.attributes();
    const QString family = attributes.value(QLatin1String("font")).toString();
    const int size = headerWidgetNumber(attributes, "font-size");
    const QString color = attributes.value(QLatin1String("color")).toString();
    // A reference, so the assignment below stores the name in the member that the row's slot
    // plays.
    QString &sound = isHeader ? soundHeader : soundTodo;
    sound = attributes.value(QLatin1String("sound")).toString();
    QPushButton *button = isHeader ? buttonHeader : buttonTodo;
    QLabel *label = isHeader ? labelHeader : labelTodo;
    // Without this attribute the button keeps the icon it has; with one that yields no path it
    // loses it.
    if (attributes.hasAttribute(QLatin1String("sound-icon"))) {
        // The icon lies beside the configuration file; a name that leaves
        // the title loads nothing.
        const QString path = item ? item->gameFilePath(attributes.value(QLatin1String("sound-icon")).toString())
                                  : QString();
        button->setIcon(path.isEmpty() ? QIcon() : QIcon(loadGamePicture(path)));
    }
    const int w = headerWidgetNumber(attributes, "sound-width");
    const int h = headerWidgetNumber(attributes, "sound-height");
    button->setFixedSize(w, h);
    // The icon gets nine tenths of the button's size: 36 by 36 in a button of 40 by 40.
    button->setIconSize(QSize(int(w * 0.9), int(h * 0.9)));
    // A reread without the sound takes its button away too.
    button->setVisible(!sound.isEmpty());
    // Comes after reader.attributes(), since it moves the reader on to the end tag. An element
    // inside the row raises a reader error, which also ends the loop in readHeaderAndTodo.
    const QString text = reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    label->setStyleSheet(QStringLiteral("font-family:") + family + QStringLiteral(";font-size:")
                         + QString::number(size) + QStringLiteral("px;color:") + color
                         + QLatin1Char(';'));
    label->setText(text);
    if (!text.isEmpty())
        label->show();
}

void GameHeaderWidget::paintEvent(QPaintEvent *event)
{
    // Filled by hand, since a child widget does not paint its palette's window colour unless
    // autoFillBackground is set. The painter ends before the base handler gets the event.
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(bgColor);
    painter.drawRect(rect());
    painter.end();
    QWidget::paintEvent(event);
}

void GameHeaderWidget::slot_headerSound_clicked()
{
    // Checked here because the slots are public and can be called without a click.
    if (!soundHeader.isEmpty() && item)
        item->playSound(soundHeader, true);
}

void GameHeaderWidget::slot_todoSound_clicked()
{
    if (!soundTodo.isEmpty() && item)
        item->playSound(soundTodo, true);
}

} // namespace vq

#include "moc_GameHeaderWidget.cpp"

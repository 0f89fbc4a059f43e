#include "extras/CreateNote.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace vq {

namespace {

QString uiText(const char *text)
{
    return QCoreApplication::translate("CreateNote", text);
}

void addGap(QVBoxLayout *layout)
{
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

QLineEdit *addField(QVBoxLayout *layout, QWidget *owner, const char *label, const char *name)
{
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(uiText(label), owner));
    auto *edit = new QLineEdit(owner);
    edit->setObjectName(QString::fromLatin1(name));
    row->addWidget(edit);
    layout->addLayout(row);
    return edit;
}

QPushButton *addButton(QHBoxLayout *row, QWidget *owner, const char *text, const char *name)
{
    auto *button = new QPushButton(uiText(text), owner);
    button->setObjectName(QString::fromLatin1(name));
    row->addWidget(button);
    return button;
}

} // namespace

CreateNote::CreateNote(const QPoint &pos_, QWidget *parent) : QDialog(parent), pos(pos_)
{
    setObjectName(QStringLiteral("CreateNote"));
    resize(600, 160);
    setWindowTitle(uiText(QT_TRANSLATE_NOOP("CreateNote", "Nový odkaz na serveru")));

    auto *layout = new QVBoxLayout(this);
    addGap(layout);
    leName = addField(layout, this, QT_TRANSLATE_NOOP("CreateNote", "Název:"), "leName");
    addGap(layout);
    leSrc = addField(layout, this, QT_TRANSLATE_NOOP("CreateNote", "Odkaz:"), "leSrc");
    addGap(layout);
    auto *pictureRow = new QHBoxLayout;
    pictureRow->addWidget(new QLabel(uiText(QT_TRANSLATE_NOOP("CreateNote", "Obrázek:")), this));
    leImg = new QLineEdit(this);
    leImg->setObjectName(QStringLiteral("leImg"));
    pictureRow->addWidget(leImg);
    butSelect = addButton(pictureRow, this, QT_TRANSLATE_NOOP("CreateNote", "Vybrat"), "butSelect");
    layout->addLayout(pictureRow);
    addGap(layout);
    auto *buttons = new QHBoxLayout;
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    butOK = addButton(buttons, this, QT_TRANSLATE_NOOP("CreateNote", "OK"), "butOK");
    butOK->setDefault(true);
    butCancel = addButton(buttons, this, QT_TRANSLATE_NOOP("CreateNote", "Zrušit"), "butCancel");
    layout->addLayout(buttons);

    QMetaObject::connectSlotsByName(this);
    connect(butCancel, &QPushButton::clicked, this, &QWidget::close);
}

CreateNote::~CreateNote() = default;

} // namespace vq

#include "moc_CreateNote.cpp"

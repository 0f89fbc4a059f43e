/*
 * Builds the dialog's fixed widgets from top to bottom: the title line, the control line and two
 * empty layouts for the header strip and the table. setupUi has to run before any of the form's
 * pointers is used, since they are null until then. The widgets are children of the dialog and are
 * deleted with it; the form itself owns nothing and connects no signals.
 */
#include "lists/ShowMediaListForm.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace vq {

namespace {

QString mediaListFormTr(const char *text)
{
    // The translation context is the dialog's class, not the form's, so the texts are looked up
    // under that name.
    return QCoreApplication::translate("vq::ShowMediaList", text);
}

QPushButton *mediaListPagerButton(QDialog *dialog, const char *name, const QString &text)
{
    auto *button = new QPushButton(text, dialog);
    button->setObjectName(QLatin1String(name));
    // This is only an upper limit; the layout may still make the button smaller.
    button->setMaximumSize(26, 26);
    QFont font = button->font();
    font.setPointSize(10);
    font.setWeight(50);
    font.setKerning(false);
    button->setFont(font);
    return button;
}

// Returns the widget in its own type, so that it can be created, sized and stored in a typed field
// in one expression.
template <class W>
W *mediaListFixedHeight(W *widget)
{
    widget->setMinimumSize(0, 26);
    // 16777215 is Qt's largest widget size, so the width stays free while the height is held at
    // 26.
    widget->setMaximumSize(16777215, 26);
    return widget;
}

} // namespace

void ShowMediaListForm::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("ShowMediaList"));
    dialog->resize(1024, 520);
    dialog->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    dialog->setWindowTitle(mediaListFormTr("Média"));
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));

    horizontalLayout_2 = new QHBoxLayout;
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    // A margin of -1 keeps the style's default; only the bottom margin is set to 0.
    horizontalLayout_2->setContentsMargins(-1, -1, -1, 0);
    label = new QLabel(mediaListFormTr("Média"), dialog);
    label->setObjectName(QStringLiteral("label"));
    QFont titleFont = label->font();
    titleFont.setPointSize(16);
    titleFont.setWeight(75);
    label->setFont(titleFont);
    horizontalLayout_2->addWidget(label);
    pgLabel = new QLabel(mediaListFormTr("Zobrazeno 0-100 z 0"), dialog);
    pgLabel->setObjectName(QStringLiteral("pgLabel"));
    pgLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    horizontalLayout_2->addWidget(pgLabel);
    // The inner layout was created without a parent; adding it hands it over to verticalLayout.
    verticalLayout->addLayout(horizontalLayout_2);

    horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    // The two radio buttons share the dialog as parent, which makes them exclude each other.
    // Neither is checked here.
    rbObj = mediaListFixedHeight(new QRadioButton(mediaListFormTr("Objekty "), dialog));
    rbObj->setObjectName(QStringLiteral("rbObj"));
    horizontalLayout->addWidget(rbObj);
    rbTxt = mediaListFixedHeight(new QRadioButton(mediaListFormTr("Text učebnice"), dialog));
    rbTxt->setObjectName(QStringLiteral("rbTxt"));
    horizontalLayout->addWidget(rbTxt);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    cbIconsOnly = mediaListFixedHeight(new QCheckBox(mediaListFormTr("Jen ikony"), dialog));
    cbIconsOnly->setObjectName(QStringLiteral("cbIconsOnly"));
    horizontalLayout->addWidget(cbIconsOnly);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    butMoreColumns = mediaListFixedHeight(new QPushButton(mediaListFormTr("Podrobnosti"), dialog));
    butMoreColumns->setObjectName(QStringLiteral("butMoreColumns"));
    horizontalLayout->addWidget(butMoreColumns);
    // With MinimumExpanding the 40 pixels are a lower limit, whereas the Expanding spacers before
    // it may shrink below theirs.
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::MinimumExpanding, QSizePolicy::Minimum));
    pgLL = mediaListPagerButton(dialog, "pgLL", QStringLiteral("<<"));
    pgL = mediaListPagerButton(dialog, "pgL", QStringLiteral("<"));
    pgR = mediaListPagerButton(dialog, "pgR", QStringLiteral(">"));
    pgRR = mediaListPagerButton(dialog, "pgRR", QStringLiteral(">>"));
    // The order in this list is the order on screen.
    for (QPushButton *button : {pgLL, pgL, pgR, pgRR})
        horizontalLayout->addWidget(button);
    verticalLayout->addLayout(horizontalLayout);

    // The header layout is added before the table's, which puts the strip above the table.
    centralLayoutHead = new QHBoxLayout;
    centralLayoutHead->setObjectName(QStringLiteral("centralLayoutHead"));
    verticalLayout->addLayout(centralLayoutHead);
    centralLayout = new QHBoxLayout;
    centralLayout->setObjectName(QStringLiteral("centralLayout"));
    verticalLayout->addLayout(centralLayout);
}

} // namespace vq

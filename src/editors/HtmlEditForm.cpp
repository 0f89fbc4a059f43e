/*
 * Builds the widgets and nested layouts of the HTML editor's window in code. setupUi() stacks a
 * tool area, a place for the edit view and a button row, using small helpers for the repeated
 * button and layout settings. Widgets are children of the dialog, and layouts come under it once
 * they are added to their parent layout, so the form only keeps pointers and deletes nothing.
 * Object names must equal the names in the dialog's on_name_signal slots, because the last step
 * connects the two by name. fontSizeLayout, verticalAlignLayout and webViewLayout stay empty here
 * and only reserve their places.
 */
#include "editors/HtmlEditForm.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QPalette>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebView>

namespace vq {

namespace {

// The translation context is fixed to HtmlEdit, so the texts are looked up there although they are
// used in a free function and in another class.
QString tr(const char *text)
{
    return QCoreApplication::translate("HtmlEdit", text);
}

// The button may grow to ten pixels more than its icon on each axis: a 24 pixel icon gives at most
// 34 by 34, a 16 pixel one 26 by 26.
QPushButton *toolButton(QDialog *dialog, const char *name, const QString &icon, int side,
                        const char *toolTip, bool flat = true)
{
    auto *button = new QPushButton(dialog);
    button->setObjectName(QLatin1String(name));
    button->setIcon(QIcon(icon));
    button->setIconSize(QSize(side, side));
    button->setMaximumSize(side + 10, side + 10);
    button->setFlat(flat);
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then press
    // a tool button.
    button->setAutoDefault(false);
    button->setToolTip(tr(toolTip));
    return button;
}

QString htmlEditIcon(const char *file)
{
    return QStringLiteral(":/htmledit/resources/images/") + QLatin1String(file);
}

// The layout is made without a parent. It belongs to nobody until addLayout() hands it to another
// layout, so a caller must not drop the pointer before that.
QHBoxLayout *row(const char *name)
{
    auto *layout = new QHBoxLayout;
    layout->setObjectName(QLatin1String(name));
    return layout;
}

QVBoxLayout *column(const char *name)
{
    auto *layout = new QVBoxLayout;
    layout->setObjectName(QLatin1String(name));
    return layout;
}

// The style sheet's background shows the current colour, black at first. on_fontCol_clicked()
// replaces the whole style sheet of its button, so other settings put there would be lost.
QPushButton *colourButton(QDialog *dialog, const char *name, const char *toolTip)
{
    auto *button = new QPushButton(dialog);
    button->setObjectName(QLatin1String(name));
    button->setMaximumSize(26, 26);
    button->setAutoDefault(false);
    button->setStyleSheet(QStringLiteral("background: black"));
    button->setToolTip(tr(toolTip));
    return button;
}

} // namespace

// Expects a dialog that has no layout yet, since the outer layout installs itself on it through
// its constructor. Call it once, and before anything reads the pointers.
void HtmlEditForm::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("HtmlEdit"));
    dialog->resize(800, 600);
    dialog->setStyleSheet(QString());
    dialog->setWindowTitle(tr("Psaní"));

    verticalLayout_5 = new QVBoxLayout(dialog);
    verticalLayout_5->setObjectName(QStringLiteral("verticalLayout_5"));
    horizontalLayout = row("horizontalLayout");

    fontPrev = new QWebView(dialog);
    fontPrev->setObjectName(QStringLiteral("fontPrev"));
    fontPrev->setFixedSize(64, 64);
    // The preview only displays: disabled, it takes neither focus nor input.
    fontPrev->setEnabled(false);
    QPalette white = fontPrev->palette();
    // The disabled group is needed as well, because the view is disabled above and draws with that
    // group's colours.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        white.setColor(group, QPalette::Base, Qt::white);
        white.setColor(group, QPalette::Window, Qt::white);
    }
    fontPrev->setPalette(white);
    fontPrev->setToolTip(tr("Náhled"));
    fontPrev->setUrl(QUrl(QStringLiteral("about:blank")));
    horizontalLayout->addWidget(fontPrev);

    verticalLayout_4 = column("verticalLayout_4");
    horizontalLayout_8 = row("horizontalLayout_8");
    fontFamily = new QComboBox(dialog);
    fontFamily->setObjectName(QStringLiteral("fontFamily"));
    fontFamily->setToolTip(tr("Rodina písma"));
    // Long family names do not widen the window.
    fontFamily->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // With the policy above, the width is worked out from this length and not from the entries, so
    // filling the box later does not change it.
    fontFamily->setMinimumContentsLength(8);
    horizontalLayout_8->addWidget(fontFamily);
    fontSizeLayout = row("fontSizeLayout");
    fontSizeLayout->setSpacing(0);
    horizontalLayout_8->addLayout(fontSizeLayout);
    verticalLayout_4->addLayout(horizontalLayout_8);
    styles = new QComboBox(dialog);
    styles->setObjectName(QStringLiteral("styles"));
    styles->setToolTip(tr("Seznam stylů"));
    styles->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    styles->setMinimumContentsLength(8);
    // The entry for no style is added first and so has index 0.
    styles->addItem(tr("Bez stylu"));
    verticalLayout_4->addWidget(styles);
    horizontalLayout->addLayout(verticalLayout_4);

    verticalLayout = column("verticalLayout");
    horizontalLayout_4 = row("horizontalLayout_4");
    horizontalLayout_4->setSpacing(2);
    selFont = toolButton(dialog, "selFont", QStringLiteral(":/graphicstoolbox/resources/images/text.png"), 24,
                         "Nastavit písmo", false);
    fontBold = toolButton(dialog, "fontBold", htmlEditIcon("bold.png"), 24, "Tučně");
    fontItalic = toolButton(dialog, "fontItalic", htmlEditIcon("italic.png"), 24, "Kurzíva");
    fontUnderline = toolButton(dialog, "fontUnderline", htmlEditIcon("underline.png"), 24, "Podtržené");
    underlineWavy = toolButton(dialog, "underlineWavy", htmlEditIcon("wavy.png"), 24, "Podtržené vlnovkou");
    superscript = toolButton(dialog, "superscript", htmlEditIcon("sup.png"), 24, "Horní index");
    subscript = toolButton(dialog, "subscript", htmlEditIcon("sub.png"), 24, "Dolní index");
    verticalAlignLayout = row("verticalAlignLayout");
    fontCol = colourButton(dialog, "fontCol", "Barva písma");
    fontCol->setFont(QFont(QStringLiteral("Arial"), 14, QFont::Bold));
    fontCol->setText(QStringLiteral("T"));
    bgCol = colourButton(dialog, "bgCol", "Barva pozadí");
    insMathML = toolButton(dialog, "insMathML", htmlEditIcon("mathml.png"), 24, "Vložit MathML");
    // The row is filled in two loops so that verticalAlignLayout comes between the subscript
    // button and the colour buttons. The order in the lists is the order on screen.
    for (QPushButton *button : {selFont, fontBold, fontItalic, fontUnderline, underlineWavy, superscript, subscript})
        horizontalLayout_4->addWidget(button);
    horizontalLayout_4->addLayout(verticalAlignLayout);
    for (QPushButton *button : {fontCol, bgCol, insMathML})
        horizontalLayout_4->addWidget(button);
    horizontalLayout_4->addStretch();
    verticalLayout->addLayout(horizontalLayout_4);

    horizontalLayout_6 = row("horizontalLayout_6");
    horizontalLayout_6->setSpacing(2);
    showStyles = toolButton(dialog, "showStyles", QStringLiteral(":/general/resources/images/visible.png"), 16,
                            "Náhled css stylů", false);
    alignLeft = toolButton(dialog, "alignLeft", htmlEditIcon("align_left.png"), 24, "Doleva");
    alignCenter = toolButton(dialog, "alignCenter", htmlEditIcon("align_center.png"), 24, "Na střed");
    alignRight = toolButton(dialog, "alignRight", htmlEditIcon("align_right.png"), 24, "Doprava");
    alignJustify = toolButton(dialog, "alignJustify", htmlEditIcon("align_justify.png"), 24, "Na blok");
    dotList = toolButton(dialog, "dotList", htmlEditIcon("dot_list.png"), 24, "Seznam s odrážkami");
    numList = toolButton(dialog, "numList", htmlEditIcon("num_list.png"), 24, "Seznam číslovaný");
    insLink = toolButton(dialog, "insLink", htmlEditIcon("weblink.png"), 24, "Vložit odkaz");
    butReset = toolButton(dialog, "butReset", QStringLiteral(":/graphicstoolbox/resources/images/reset.png"), 22,
                          "Reset formátování");
    selSymBut = toolButton(dialog, "selSymBut", QStringLiteral(":/general/resources/images/math.png"), 22,
                           "Vložit spec. znak");
    // Replaces the 32 by 32 limit that toolButton() derived from the 22 pixel icon with a lower
    // one.
    selSymBut->setMaximumSize(32, 26);
    for (QPushButton *button : {showStyles, alignLeft, alignCenter, alignRight, alignJustify, dotList, numList,
                                insLink, butReset, selSymBut})
        horizontalLayout_6->addWidget(button);
    horizontalLayout_6->addStretch();
    verticalLayout->addLayout(horizontalLayout_6);
    horizontalLayout->addLayout(verticalLayout);
    horizontalLayout->addStretch();
    verticalLayout_5->addLayout(horizontalLayout);

    webViewLayout = row("webViewLayout");
    // The stretch factor of 1, against 0 for the other rows, gives extra height to the edit view
    // when the window grows.
    verticalLayout_5->addLayout(webViewLayout, 1);

    horizontalLayout_2 = row("horizontalLayout_2");
    horizontalLayout_2->addStretch();
    keybButton = new QToolButton(dialog);
    keybButton->setObjectName(QStringLiteral("keybButton"));
    horizontalLayout_2->addWidget(keybButton);
    butOK = new QPushButton(tr("OK"), dialog);
    butOK->setObjectName(QStringLiteral("butOK"));
    // As with the tool buttons, Enter must not press OK while the user is writing.
    butOK->setAutoDefault(false);
    horizontalLayout_2->addWidget(butOK);
    butCancel = new QPushButton(tr("Zrušit"), dialog);
    butCancel->setObjectName(QStringLiteral("butCancel"));
    butCancel->setAutoDefault(false);
    horizontalLayout_2->addWidget(butCancel);
    verticalLayout_5->addLayout(horizontalLayout_2);

    // Must stay last: it searches the dialog's children by object name, so a widget created or
    // named after this call would not have its slot connected.
    QMetaObject::connectSlotsByName(dialog);
}

} // namespace vq

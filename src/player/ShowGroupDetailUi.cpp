/*
 * Builds the widgets of the detail form in code and leaves the view's row empty, for the window to
 * put its own view in. setupUi has to run first, as it fills the pointers that enlargeButtons and
 * the windows use. The widgets belong to the dialog, not to this object, so deleting the form
 * object does not delete them.
 */
#include "player/ShowGroupDetailUi.h"

#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace vq {

namespace {

// Makes one flat icon button and appends it to the row, so the order of calls is the order on the
// screen. The object name matters: connectSlotsByName finds the button by it.
QPushButton *groupDetailUiButton(QDialog *dialog, QHBoxLayout *row, const char *name, const QString &icon)
{
    auto *button = new QPushButton(dialog);
    button->setObjectName(QLatin1String(name));
    button->setFlat(true);
    button->setFixedSize(30, 30);
    button->setIcon(QIcon(icon));
    button->setIconSize(QSize(24, 24));
    button->setFocusPolicy(Qt::NoFocus);
    button->setContextMenuPolicy(Qt::NoContextMenu);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then click
    // one of them.
    button->setAutoDefault(false);
    button->setDefault(false);
    row->addWidget(button);
    return button;
}

} // namespace

void ShowGroupDetailUi::setupUi(QDialog *dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("ShowGroupDetail"));
    dialog->resize(400, 300);
    dialog->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    dialog->setWindowTitle(QCoreApplication::translate("ShowGroupDetail", "Detail skupiny"));

    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    gvLayout = new QHBoxLayout;
    gvLayout->setObjectName(QStringLiteral("gvLayout"));
    verticalLayout->addLayout(gvLayout);

    horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    butZoomOut = groupDetailUiButton(dialog, horizontalLayout, "butZoomOut",
                                     QStringLiteral(":/panel/resources/images/zoom_out.png"));
    butZoomOut->setToolTip(QCoreApplication::translate("ShowGroupDetail", "Oddálit"));
    butZoomIn = groupDetailUiButton(dialog, horizontalLayout, "butZoomIn",
                                    QStringLiteral(":/panel/resources/images/zoom_in.png"));
    butZoomIn->setToolTip(QCoreApplication::translate("ShowGroupDetail", "Přiblížit"));
    butHand = groupDetailUiButton(dialog, horizontalLayout, "butHand",
                                  QStringLiteral(":/graphicstoolbox/resources/images/hand.png"));
    // Enabled once the view can be scrolled.
    butHand->setEnabled(false);
    // The expanding spacer takes the free width and keeps the buttons at the left.
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout->addLayout(horizontalLayout);

    // Has to stay last: it looks up the dialog's children by object name, so a button created
    // after it would not be connected.
    QMetaObject::connectSlotsByName(dialog);
}

void ShowGroupDetailUi::enlargeButtons()
{
    for (QPushButton *button : {butZoomOut, butZoomIn, butHand}) {
        button->setFixedSize(48, 48);
        button->setIconSize(QSize(40, 40));
    }
}

} // namespace vq

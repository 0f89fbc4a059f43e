/*
 * Makes the icon label and the button row of a message box; a button carries its flag in the
 * property "t", which the connected slot can read from its sender.
 */
#include "dialogs/MessageBoxButtons.h"

#include <QBoxLayout>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QKeySequence>
#include <QPushButton>
#include <QStyle>
#include <QVariant>

namespace vq {
namespace MessageBoxButtons {

QLabel *iconLabel(int icon, QDialog *box)
{
    QStyle::StandardPixmap symbol;
    switch (icon) {
    case 1: symbol = QStyle::SP_MessageBoxInformation; break;
    case 2: symbol = QStyle::SP_MessageBoxWarning; break;
    case 3: symbol = QStyle::SP_MessageBoxCritical; break;
    case 4: symbol = QStyle::SP_MessageBoxQuestion; break;
    default: return nullptr;
    }
    // Size and symbol both come from the box's own style, so the icon follows the look of that
    // box.
    const int size = box->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, box);
    auto *label = new QLabel(box);
    label->setObjectName(QStringLiteral("iconLabel"));
    label->setPixmap(box->style()->standardIcon(symbol, nullptr, box).pixmap(size, size));
    return label;
}

void addButtons(QBoxLayout *row, QDialog *box, int buttons, int defaultButton, const QStringList &texts,
                const QObject *receiver, const char *slot)
{
    // The position here is also the position in texts, even when buttons are left out: Yes with
    // Cancel uses texts 0 and 3. A list that is too short gives an empty text and no shortcut.
    static const int flags[] = {QMessageBox::Yes, QMessageBox::Ok, QMessageBox::No, QMessageBox::Cancel};
    for (int i = 0; i < 4; ++i) {
        const int flag = flags[i];
        if (!(buttons & flag))
            continue;
        auto *button = new QPushButton(texts.value(i), box);
        button->setProperty("t", flag);
        // Its first letter presses it, as in the toolkit's message boxes.
        if (!button->text().isEmpty())
            button->setShortcut(QKeySequence(QString(button->text().at(0).toLower())));
        QObject::connect(button, SIGNAL(clicked()), receiver, slot);
        row->addWidget(button);
        // A defaultButton of 0 matches no flag, so no button is made the default here.
        if (flag == defaultButton) {
            button->setDefault(true);
            button->setFocus();
        }
    }
}

// An icon kind of 0 or an unknown one is reported as "information", although iconLabel makes no
// icon for it.
QString kindName(int icon)
{
    switch (icon) {
    case 1: return QStringLiteral("information");
    case 2: return QStringLiteral("warning");
    case 3: return QStringLiteral("critical");
    case 4: return QStringLiteral("question");
    default: return QStringLiteral("information");
    }
}

} // namespace MessageBoxButtons
} // namespace vq

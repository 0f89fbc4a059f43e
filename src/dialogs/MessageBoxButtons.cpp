#include "dialogs/MessageBoxButtons.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>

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
    const int size = box->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, box);
    auto *label = new QLabel(box);
    label->setObjectName(QStringLiteral("iconLabel"));
    label->setPixmap(box->style()->standardIcon(symbol, nullptr, box).pixmap(size, size));
    return label;
}

void addButtons(QBoxLayout *row, QDialog *box, int buttons, int defaultButton, const char *context,
                const QObject *receiver, const char *slot)
{
    struct Choice {
        int flag;
        const char *text;
    };
    static const Choice choices[] = {
        {QMessageBox::Yes, QT_TRANSLATE_NOOP("vq::MessageBox", "Ano")},
        {QMessageBox::Ok, QT_TRANSLATE_NOOP("vq::MessageBox", "OK")},
        {QMessageBox::No, QT_TRANSLATE_NOOP("vq::MessageBox", "Ne")},
        {QMessageBox::Cancel, QT_TRANSLATE_NOOP("vq::MessageBox", "Storno")},
    };
    for (const Choice &choice : choices) {
        if (!(buttons & choice.flag))
            continue;
        auto *button = new QPushButton(QCoreApplication::translate(context, choice.text), box);
        button->setProperty("t", choice.flag);
        QObject::connect(button, SIGNAL(clicked()), receiver, slot);
        row->addWidget(button);
        if (choice.flag == defaultButton) {
            button->setDefault(true);
            button->setFocus();
        }
    }
}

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

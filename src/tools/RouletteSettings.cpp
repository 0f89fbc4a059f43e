/*
 * Asks for a number of fields and writes it through the caller's pointer when OK is pressed with a
 * valid entry. Each edit runs through value(), which decides both the text colour and whether OK
 * stores anything. The pointer is kept for the life of the dialog, so the integer has to outlive
 * it; a null pointer is allowed and makes the dialog start at 6 and store nothing.
 */
#include "tools/RouletteSettings.h"

#include "app/FloatKeyboard.h"
#include "util/ColorText.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace vq {

namespace {

// A free function has no tr() of its own, so the translation context is given by hand; it must
// stay the same as in the translation files.
QString rouletteSettingsFormText(const char *text)
{
    return QCoreApplication::translate("RouletteSettings", text);
}

} // namespace

RouletteSettings::RouletteSettings(int *fieldCount, QWidget *parent)
    : QDialog(parent), count(fieldCount)
{
    setObjectName(QStringLiteral("RouletteSettings"));
    resize(227, 101);
    setWindowTitle(rouletteSettingsFormText("Nastavení"));
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->addStretch();
    auto *horizontalLayout = new QHBoxLayout;
    auto *label = new QLabel(rouletteSettingsFormText("Počet polí:"), this);
    label->setObjectName(QStringLiteral("label"));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fieldsCnt = new QLineEdit(this);
    fieldsCnt->setObjectName(QStringLiteral("fieldsCnt"));
    // Room for one digit too many, so that 100 shows red rather than
    // turning into 10.
    fieldsCnt->setMaxLength(3);
    horizontalLayout->addWidget(label);
    horizontalLayout->addWidget(fieldsCnt);
    verticalLayout->addLayout(horizontalLayout);
    verticalLayout->addStretch();
    auto *horizontalLayout2 = new QHBoxLayout;
    horizontalLayout2->addStretch();
    keybButton = new QToolButton(this);
    keybButton->setObjectName(QStringLiteral("keybButton"));
    butCancel = new QPushButton(rouletteSettingsFormText("Zrušit"), this);
    butCancel->setObjectName(QStringLiteral("butCancel"));
    butOK = new QPushButton(rouletteSettingsFormText("OK"), this);
    butOK->setObjectName(QStringLiteral("butOK"));
    // Makes Enter in the number field press OK.
    butOK->setDefault(true);
    horizontalLayout2->addWidget(keybButton);
    horizontalLayout2->addWidget(butCancel);
    horizontalLayout2->addWidget(butOK);
    verticalLayout->addLayout(horizontalLayout2);
    floatkeyboard::setupButton(keybButton, false);

    connect(butCancel, &QPushButton::clicked, this, &RouletteSettings::on_butCancel_clicked);
    connect(butOK, &QPushButton::clicked, this, &RouletteSettings::on_butOK_clicked);
    connect(fieldsCnt, &QLineEdit::textChanged, this, &RouletteSettings::on_fieldsCnt_textChanged);
    // Set after the connections, so that a starting number out of range is coloured at once too.
    fieldsCnt->setText(QString::number(count ? *count : 6));
    fieldsCnt->selectAll();
}

bool RouletteSettings::event(QEvent *event)
{
    help.helpEvent(event);
    return QDialog::event(event);
}

// Text that doesn't parse as a decimal number and numbers out of range both give -1: "2" and "99"
// pass, while "1", "100", "abc" and an empty field do not.
int RouletteSettings::value() const
{
    bool ok = false;
    const int n = fieldsCnt->text().toInt(&ok, 10);
    return ok && n >= 2 && n < 100 ? n : -1;
}

// An empty field also has the value -1 but stays black, so that clearing it before typing a new
// number doesn't flash red.
void RouletteSettings::on_fieldsCnt_textChanged(const QString &text)
{
    setTextColor(fieldsCnt, !text.isEmpty() && value() == -1 ? QColor(255, 0, 0) : QColor(Qt::black));
}

// The dialog closes as accepted even when the entry is invalid. A caller can't tell from the
// result whether the number changed and has to look at the integer itself.
void RouletteSettings::on_butOK_clicked()
{
    const int n = value();
    if (n != -1 && count)
        *count = n;
    accept();
}

// Leaves without touching the caller's number, whatever was typed.
void RouletteSettings::on_butCancel_clicked()
{
    close();
}

} // namespace vq

#include "moc_RouletteSettings.cpp"

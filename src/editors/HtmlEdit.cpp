#include "editors/HtmlEdit.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

namespace vq {

int HtmlEdit::lastFontSize = 8;
const char *const HtmlEdit::textWidgetName = "htmlEditText";

HtmlEdit::HtmlEdit(const QString &text, bool plainText, QWidget *parent, const QString &styles)
    : CommonEdit(parent), originalText(text), styleText(styles), plainMode(plainText)
{
    setObjectName(QStringLiteral("HtmlEdit"));
    setWindowTitle(tr("Psaní"));
    resize(800, 600);

    textEdit = new QPlainTextEdit(this);
    textEdit->setObjectName(QLatin1String(textWidgetName));
    textEdit->setPlainText(text);
    textEdit->document()->setModified(false);

    butOK = new QPushButton(tr("OK"), this);
    butOK->setObjectName(QStringLiteral("butOK"));
    butOK->setAutoDefault(false);
    butCancel = new QPushButton(tr("Zrušit"), this);
    butCancel->setObjectName(QStringLiteral("butCancel"));
    butCancel->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(butOK);
    buttons->addWidget(butCancel);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(textEdit);
    outer->addLayout(buttons);

    connect(butOK, &QPushButton::clicked, this, &HtmlEdit::on_butOK_clicked);
    // Closing leaves the result at Rejected.
    connect(butCancel, &QPushButton::clicked, this, &QDialog::close);
    textEdit->setFocus(Qt::OtherFocusReason);
}

HtmlEdit::~HtmlEdit() = default;

bool HtmlEdit::isPlainText(const QString &text)
{
    return !(text.contains(QLatin1Char('<')) && text.contains(QLatin1Char('>')));
}

bool HtmlEdit::isChanged() const
{
    return textEdit->toPlainText() != originalText;
}

QString HtmlEdit::documentFromPlainText(const QString &text)
{
    QString body = text.toHtmlEscaped();
    body.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    body.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    body.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    if (body.isEmpty())
        body = QStringLiteral("<br>");
    return QStringLiteral("<html><head><meta http-equiv=\"Content-Type\" "
                          "content=\"text/html; charset=UTF-8\"></head>"
                          "<body style=\"font-size: %1pt; font-family: Arial;\"><div>%2</div>"
                          "</body></html>")
        .arg(lastFontSize)
        .arg(body);
}

QString HtmlEdit::html() const
{
    if (!isChanged())
        return originalText;
    const QString edited = textEdit->toPlainText();
    if (plainMode)
        return documentFromPlainText(edited);
    return edited;
}

QString HtmlEdit::plainText() const
{
    const QString edited = textEdit->toPlainText();
    if (plainMode)
        return edited;
    QTextDocument document;
    document.setHtml(edited);
    return document.toPlainText();
}

void HtmlEdit::on_butOK_clicked()
{
    accept();
}

void HtmlEdit::keyPressEvent(QKeyEvent *event)
{
    // Return on a control that does not use it accepts the dialog; the
    // keypad's Enter does not.
    if (event->key() == Qt::Key_Return && event->modifiers() == Qt::NoModifier) {
        event->accept();
        QMetaObject::invokeMethod(this, "on_butOK_clicked", Qt::QueuedConnection);
        return;
    }
    QDialog::keyPressEvent(event);
}

bool HtmlEdit::event(QEvent *event)
{
    help.helpEvent(event);
    return QDialog::event(event);
}

} // namespace vq

#include "moc_HtmlEdit.cpp"

/*
 * Builds rows of symbol buttons from an ini table and reports the entry behind the one pressed.
 * The table is read once, in the constructor, so later changes to it show only in a new picker. A
 * button's tool tip is the key to its entry in the symbols map, so the two must stay the same
 * text. The signal carries the raw entry; symbolText turns it into a character.
 */
#include "editors/SelSymb.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QSettings>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

namespace vq {

namespace {

const char builtInSymbols[] = ":/htmledit/resources/ini/symbols.ini";

// The user's copy when there is one; otherwise the built-in table, copied
// out (writable) for the next picker and for editing. A failed copy only
// means the built-in table is read again next time.
QString chosenSymbolsFile()
{
    const QString path = SelSymb::symbolsFilePath();
    if (QFileInfo::exists(path))
        return path;
    if (QFile::copy(QLatin1String(builtInSymbols), path))
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return QLatin1String(builtInSymbols);
}

QToolButton *symbolButton(QWidget *parent, const QString &name, const QString &value)
{
    auto *action = new QAction(SelSymb::symbolText(value), parent);
    action->setToolTip(name);
    action->setFont(QFont(QStringLiteral("sans"), 16));
    auto *button = new QToolButton(parent);
    button->setFixedSize(30, 30);
    // The button takes its text, font and tool tip from the action, and its triggered signal hands
    // that action on to fireSymbolChosen.
    button->setDefaultAction(action);
    return button;
}

} // namespace

SelSymb::SelSymb(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SelSymb"));
    // The layout installs itself on the widget; buildRows gets it back through layout() and relies
    // on its being a QVBoxLayout.
    new QVBoxLayout(this);
    buildRows(chosenSymbolsFile());
}

QString SelSymb::symbolsFilePath()
{
    return QStringLiteral("../symbols.ini");
}

void SelSymb::buildRows(const QString &path)
{
    auto *rows = static_cast<QVBoxLayout *>(layout());
    QSettings file(path, QSettings::IniFormat);
    file.setIniCodec("UTF-8");
    QHBoxLayout *row = nullptr;
    QString label;
    for (const QString &key : file.allKeys()) {
        // A key "Greek/alpha" gives the row label "Greek" and the name "alpha". A key without a
        // group stays in the current row.
        const QStringList parts = key.split(QLatin1Char('/'));
        if (parts.size() > 1 && parts.first() != label) {
            if (row)
                rows->addLayout(row);
            row = nullptr;
            label = parts.first();
        }
        if (!row) {
            row = new QHBoxLayout;
            row->addWidget(new QLabel(label, this));
        }
        const QString name = parts.last();
        const QString value = file.value(key).toString();
        QToolButton *button = symbolButton(this, name, value);
        connect(button, &QToolButton::triggered, this, &SelSymb::fireSymbolChosen);
        row->addWidget(button);
        symbols.insert(name, value);
    }
    if (row)
        rows->addLayout(row);
}

void SelSymb::fireSymbolChosen(QAction *action)
{
    emit symbolChosen(symbols.value(action ? action->toolTip() : QString()));
}

QString SelSymb::symbolText(const QString &value)
{
    // The first group is greedy, so the split falls at the last colon: "sans:03B1" gives "03B1",
    // which is read below as U+03B1.
    static const QRegularExpression entry(QStringLiteral("(.*):(\\S*)"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = entry.match(value);
    const QString code = match.hasMatch() ? match.captured(2) : QString();
    if (code.isEmpty())
        return QString();
    if (code.startsWith(QLatin1Char('&'))) {
        QTextDocument document;
        document.setHtml(code);
        // The raw text keeps a no-break space, which toPlainText would turn into an ordinary one.
        return document.toRawText();
    }
    QString digits = code;
    if (digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        digits = digits.mid(2);
    bool ok = false;
    // One QChar holds 16 bits, so "1F600" parses but lies above 0xFFFF and gives an empty string.
    const uint unit = digits.toUInt(&ok, 16);
    // A code that reads as no character inserts nothing.
    return ok && unit > 0 && unit <= 0xFFFF ? QString(QChar(ushort(unit))) : QString();
}

} // namespace vq

#include "moc_SelSymb.cpp"

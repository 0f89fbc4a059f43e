#include "items/ChangeStyle.h"

#include "mainwindow/MainWindow.h"
#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"
#include "util/DialogButtonRow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace vq {

QStringList ChangeStyle::styleClasses(const QString &styles)
{
    static const QRegularExpression rule(QStringLiteral("[\\n\\r][.](\\w+)\\s*[{][^}]*[}]"));
    QStringList names;
    auto matches = rule.globalMatch(QLatin1Char('\n') + styles);
    while (matches.hasNext())
        names << matches.next().captured(1);
    return names;
}

QString ChangeStyle::replaceDivClasses(const QString &html, const QString &oldClass, const QString &newClass,
                                       bool all, bool *changed)
{
    // The attributes before the class may hold ">" inside their quotes.
    static const QRegularExpression divClass(
        QStringLiteral("(<div\\b(?:[^>\"']|\"[^\"]*\"|'[^']*')*?\\sclass\\s*=\\s*)(\"[^\"]*\"|'[^']*'|[^\\s>\"']+)"),
        QRegularExpression::CaseInsensitiveOption);
    QString result;
    int last = 0;
    bool replaced = false;
    auto matches = divClass.globalMatch(html);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        QString value = match.captured(2);
        if (value.startsWith(QLatin1Char('"')) || value.startsWith(QLatin1Char('\'')))
            value = value.mid(1, value.size() - 2);
        // A paragraph without a class keeps it; so does one of another class.
        if (value.isEmpty() || (!all && value.toLower() != oldClass))
            continue;
        result += html.midRef(last, match.capturedStart(2) - last);
        result += QLatin1Char('"') + newClass.toHtmlEscaped() + QLatin1Char('"');
        last = match.capturedEnd(2);
        replaced = true;
    }
    result += html.midRef(last);
    if (changed)
        *changed = replaced;
    return result;
}

ChangeStyle::ChangeStyle(const QList<int> &itemIds, QWidget *parent)
    : QDialog(parent), ids(itemIds)
{
    setObjectName(QStringLiteral("ChangeStyle"));
    setWindowTitle(tr("Změna stylu odstavců"));
    resize(400, 300);
    auto *layout = new QVBoxLayout(this);
    layout->addStretch();
    cbAll = new QCheckBox(tr("Nahradit všechny styly"), this);
    cbAll->setObjectName(QStringLiteral("cbAll"));
    layout->addWidget(cbAll);
    auto *form = new QFormLayout;
    cbOld = new QComboBox(this);
    cbOld->setObjectName(QStringLiteral("cbOld"));
    cbNew = new QComboBox(this);
    cbNew->setObjectName(QStringLiteral("cbNew"));
    form->addRow(new QLabel(tr("Původní styl:"), this), cbOld);
    form->addRow(new QLabel(tr("Nový styl:"), this), cbNew);
    layout->addLayout(form);
    layout->addStretch();
    layout->addLayout(dialogButtonRow(this, {{QStringLiteral("butCancel"), tr("Storno")}, {QStringLiteral("butOK"), tr("OK")}}));
    butOK = findChild<QPushButton *>(QStringLiteral("butOK"));

    const QStringList classes = openTitle ? styleClasses(openTitle->styles()) : QStringList();
    cbOld->addItems(classes);
    cbNew->addItems(classes);
    butOK->setEnabled(!classes.isEmpty());
    QMetaObject::connectSlotsByName(this);
}

void ChangeStyle::on_cbAll_toggled(bool checked)
{
    cbOld->setEnabled(!checked);
}

void ChangeStyle::on_butOK_clicked()
{
    const QString oldClass = cbOld->currentText().toLower();
    const QString newClass = cbNew->currentText();
    if (oldClass.isEmpty() || newClass.isEmpty() || !openTitle)
        return;
    const bool all = cbAll->isChecked();
    if (!all && newClass.toLower() == oldClass) {
        MainWindow::warning(this, tr("Styly jsou stejné"), tr("Nový styl je stejný jako původní."));
        return;
    }
    // The paragraphs are rewritten in the stored HTML itself: no web page
    // is built for it, so no script of a title's text runs here.
    bool anyChanged = false;
    for (int id : qAsConst(ids)) {
        const FileItem row = VarnelFile::getItem(id);
        if (row.type != QLatin1String("text") && row.type != QLatin1String("note"))
            continue;
        bool changed = false;
        QString html = replaceDivClasses(row.src, oldClass, newClass, all, &changed);
        if (!changed)
            continue;
        openTitle->setItemSrc(id, row.home, html);
        anyChanged = true;
    }
    if (anyChanged)
        openTitle->showActPage();
    accept();
}

} // namespace vq

#include "moc_ChangeStyle.cpp"

#include "editors/CodeEdit.h"

#include "items/GraphicsFileItem.h"
#include "items/ScriptItem.h"
#include "mainwindow/MainWindow.h"
#include "props/SceneIdDropper.h"
#include "scene/VarnelView.h"
#include "scene/FreeHandScene.h"
#include "titledb/VarnelFile.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolBar>
#include <QVBoxLayout>

namespace vq {

CodeEdit::CodeEdit(QWidget *parent, const QString &script, int mode, int id_, bool home_, int kind_,
                   bool group_)
    : QWidget(parent, Qt::Window), editMode(mode), id(id_), home(home_), kind(kind_), group(group_)
{
    setObjectName(QStringLiteral("CodeEdit"));
    setWindowTitle(tr("Editor kódu"));
    resize(843, 534);
    auto *layout = new QVBoxLayout(this);
    toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("toolBar"));
    idDropper = new SceneIdDropper(MainWindow::exists() ? MainWindow::instance()->view() : nullptr, toolBar);
    idDropper->setObjectName(QStringLiteral("idDropper"));
    idDropper->setText(tr("Vložit ID"));
    idDropper->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolBar->addWidget(idDropper);
    layout->addWidget(toolBar);
    editor = new QPlainTextEdit(this);
    editor->setObjectName(QStringLiteral("codeWidget"));
    editor->setPlainText(kind == 0 || kind == 1 ? indentByBraces(simplifyLines(script)) : script);
    layout->addWidget(editor);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    butSave = new QPushButton(tr("Uložit"), this);
    butSave->setObjectName(QStringLiteral("butSave"));
    butSave->setVisible(id != -1);
    butOK = new QPushButton(tr("OK"), this);
    butOK->setObjectName(QStringLiteral("butOK"));
    butCancel = new QPushButton(tr("Zrušit"), this);
    butCancel->setObjectName(QStringLiteral("butCancel"));
    buttons->addWidget(butSave);
    buttons->addWidget(butOK);
    buttons->addWidget(butCancel);
    layout->addLayout(buttons);
    connect(butSave, &QPushButton::clicked, this, &CodeEdit::on_butSave_clicked);
    connect(butOK, &QPushButton::clicked, this, &CodeEdit::on_butOK_clicked);
    connect(butCancel, &QPushButton::clicked, this, &CodeEdit::reject);
    connect(idDropper, &SceneIdDropper::idDropped, this, &CodeEdit::slot_idPicked);
}

CodeEdit::~CodeEdit() = default;

void CodeEdit::slot_idPicked(const QString &id)
{
    editor->insertPlainText(id);
}

QString CodeEdit::text() const
{
    return editor->toPlainText();
}

QString CodeEdit::code() const
{
    const QString typed = editor->toPlainText();
    return kind == 0 || kind == 1 ? simplifyLines(typed) : typed;
}

QString CodeEdit::simplifyLines(const QString &text)
{
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r?\n")));
    for (QString &line : lines)
        line = line.simplified();
    return lines.join(QLatin1Char('\n'));
}

QString CodeEdit::indentByBraces(const QString &text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    int depth = 0;
    for (QString &line : lines) {
        depth = qMax(0, depth - line.count(QLatin1Char('}')));
        line.prepend(QString(4 * depth, QLatin1Char(' ')));
        depth += line.count(QLatin1Char('{'));
    }
    return lines.join(QLatin1Char('\n'));
}

void CodeEdit::on_butSave_clicked()
{
    saved = true;
    if (!openTitle)
        return;
    QString stored = code();
    // A group's script has no writer in the title yet: the editor keeps it.
    if (group)
        return;
    if (id == -2) {
        openTitle->setDocumentStyles(stored);
        return;
    }
    if (id < 0)
        return;
    GraphicsFileItem *item = nullptr;
    if (MainWindow::exists() && MainWindow::instance()->pageScene())
        item = MainWindow::instance()->pageScene()->getFileItemById(id);
    // The editor of a new script item belongs to the item once it has been
    // saved: it goes when the item goes.
    if (newItem && item) {
        if (auto *owner = dynamic_cast<QObject *>(item))
            connect(owner, &QObject::destroyed, this, &QObject::deleteLater);
    }
    newItem = false;
    if (editMode == 1) {
        openTitle->setItemScript(id, stored);
        if (item)
            item->script = stored;
    } else if (editMode == 0) {
        openTitle->setItemSrc(id, home ? 1 : 0, stored);
        if (item)
            item->src = stored;
        // The saving editor becomes the script item's own, in place of one
        // it opened itself on the older text.
        if (auto *scriptItem = dynamic_cast<ScriptItem *>(item))
            scriptItem->adoptCodeEdit(this);
    }
}

void CodeEdit::on_butOK_clicked()
{
    if (id != -1)
        on_butSave_clicked();
    closing = true;
    close();
    closing = false;
}

void CodeEdit::reject()
{
    if (newItem && !saved) {
        newItem = false;
        if (MainWindow::exists())
            MainWindow::instance()->deleteItemById(id);
        deleteLater();
    }
    if (!closing) {
        closing = true;
        close();
        closing = false;
    }
}

void CodeEdit::closeEvent(QCloseEvent *event)
{
    if (!closing) {
        closing = true;
        reject();
        closing = false;
    }
    QWidget::closeEvent(event);
}

} // namespace vq

#include "moc_CodeEdit.cpp"

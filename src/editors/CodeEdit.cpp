#include "editors/CodeEdit.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace vq {

CodeEdit::CodeEdit(QWidget *parent, const QString &script, int mode, int id_, bool home_, int kind_,
                   bool group_)
    : QWidget(parent, Qt::Window), editMode(mode), id(id_), home(home_), kind(kind_), group(group_)
{
    setWindowTitle(group ? tr("Skript skupiny %1").arg(id) : tr("Skript položky %1").arg(id));
    auto *layout = new QVBoxLayout(this);
    editor = new QPlainTextEdit(this);
    editor->setPlainText(script);
    layout->addWidget(editor);
}

CodeEdit::~CodeEdit() = default;

QString CodeEdit::text() const
{
    return editor->toPlainText();
}

} // namespace vq

#include "moc_CodeEdit.cpp"

/*
 * Lays out a line edit and two buttons as a one-row table and keeps a path and its picked flag,
 * both owned by the caller, in step with them. Typing, choosing a file and resetting all end in
 * setFile, the one place that writes the two bound values. A chosen file is first brought into the
 * exercise folder, and the path that results is what gets stored.
 */
#include "templates/tmpl12/Tmpl12FileSelect.h"

#include "app/Prompts.h"
#include "util/ImageImport.h"
#include "util/TitleFiles.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QResizeEvent>
#include <QToolButton>

namespace vq {

Tmpl12FileSelect::Tmpl12FileSelect(bool *picked, QString *path, const QString &dialogTitle, QString *lastFolder,
                                   const QString &filter, const QDir &exerciseDir, QWidget *parent,
                                   const QString &kind, const QSize &maxSize)
    : QTableView(parent), picked(picked), path(path), dialogTitle(dialogTitle), lastFolder(lastFolder),
      filter(filter), exerciseDir(exerciseDir), kind(kind), maxSize(maxSize)
{
    verticalHeader()->hide();
    horizontalHeader()->hide();
    // Allows resizeEvent to make columns narrower than the style's usual minimum.
    horizontalHeader()->setMinimumSectionSize(0);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setShowGrid(false);
    setModel(&model);

    selectButton = new QToolButton(parent);
    selectButton->setText(tr("Vyber"));
    // As wide as its word needs in the font it is shown in, 50 at least.
    selectButton->setFixedSize(qMax(50, selectButton->sizeHint().width()), 26);
    resetButton = new QToolButton(parent);
    resetButton->setIcon(QIcon(QStringLiteral(":/graphicstoolbox/resources/images/reset.png")));
    resetButton->setFixedSize(26, 26);
    edit = new QLineEdit(parent);

    connect(edit, &QLineEdit::textEdited, this, &Tmpl12FileSelect::slotEdited);
    // Shows the values already bound, so the line edit must exist by now. setText does not emit
    // textEdited, so this does not run back into slotEdited.
    setFile(*picked, *path);
    setIndexWidget(model.index(0, 0), edit);
    setIndexWidget(model.index(0, 1), selectButton);
    setIndexWidget(model.index(0, 2), resetButton);
    connect(selectButton, &QToolButton::clicked, this, &Tmpl12FileSelect::slotSelect);
    connect(resetButton, &QToolButton::clicked, this, &Tmpl12FileSelect::slotClear);
}

Tmpl12FileSelect::~Tmpl12FileSelect()
{
    // The index widgets go with the view before the model they sit on.
    setModel(nullptr);
}

// Keeps three things consistent: an empty path is never marked as picked and leaves the field open
// for typing, a typed path is editable, and a picked path is read-only until it is reset or
// replaced.
void Tmpl12FileSelect::setFile(bool pickedFile, const QString &filePath)
{
    *path = filePath;
    if (filePath.isEmpty()) {
        edit->clear();
        *picked = false;
        edit->setReadOnly(false);
        return;
    }
    // While the user types, the field already holds this text; setting it again would throw the
    // cursor to the end.
    if (edit->text() != filePath)
        edit->setText(filePath);
    *picked = pickedFile;
    edit->setReadOnly(pickedFile);
}

void Tmpl12FileSelect::slotEdited(const QString &text)
{
    setFile(false, text);
}

void Tmpl12FileSelect::slotClear()
{
    setFile(false, QString());
}

void Tmpl12FileSelect::slotSelect()
{
    const QString file = prompts::getOpenFileName(this, dialogTitle, lastFolder ? *lastFolder : QString(), filter);
    // A cancelled choice leaves path, flag and remembered folder as they were.
    if (file.isEmpty())
        return;
    // Remembers the folder the user chose from, not the one the file is brought into.
    if (lastFolder)
        *lastFolder = QFileInfo(file).absolutePath();
    // A size limit of at least 1 by 1 selects the image import, which is given that limit; without
    // one the file is imported by its kind.
    const QString brought = maxSize.width() >= 1 && maxSize.height() >= 1
                                ? importUserImage(file, exerciseDir, maxSize, Qt::KeepAspectRatio)
                                : importUserFile(file, exerciseDir, kind);
    setFile(true, brought);
}

void Tmpl12FileSelect::keyPressEvent(QKeyEvent *event)
{
    const int column = currentIndex().column();
    // An ignored key event travels on to the parent widget, while Tab and Backtab in other columns
    // go to the table view.
    if ((event->key() == Qt::Key_Tab && column == 2) || (event->key() == Qt::Key_Backtab && column == 0)) {
        event->ignore();
        return;
    }
    QTableView::keyPressEvent(event);
}

void Tmpl12FileSelect::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    const int w = event->size().width();
    setRowHeight(0, event->size().height());
    const int r = resetButton->width();
    const int s = selectButton->width();
    // With a reset button of 26 and a select button of 50, a width of 200 gives columns of 124, 50
    // and 26. At 100 the select column shrinks to 37, level with the edit column. At 78 or less
    // the width is split in three, and the edit column takes the remainder: 70 becomes 24, 23 and
    // 23.
    if (w > 3 * r) {
        const int c = qMin(s, (w - r) / 2);
        setColumnWidth(0, w - c - r);
        setColumnWidth(1, c);
        setColumnWidth(2, r);
    } else {
        setColumnWidth(1, w / 3);
        setColumnWidth(2, w / 3);
        setColumnWidth(0, w - 2 * (w / 3));
    }
}

} // namespace vq

#include "moc_Tmpl12FileSelect.cpp"
#include "moc_Tmpl12FileSelectModel.cpp"

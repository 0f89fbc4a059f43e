#include "templates/common/FileSelect.h"

#include "app/Prompts.h"
#include "util/ImageImport.h"
#include "util/TitleFiles.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QResizeEvent>
#include <QToolButton>

namespace vq {

namespace {

// The cell shows the table's own background through its base.
void makeBaseTransparent(QWidget *widget)
{
    QPalette palette = widget->palette();
    palette.setBrush(QPalette::All, QPalette::Base, QBrush(QColor(0, 0, 0, 0)));
    widget->setPalette(palette);
}

} // namespace

FileSelect::FileSelect(FileSelectValue *ref, const QString &caption, QString *lastFolder, const QString &filter,
                       const QDir &exerciseDir, const QString &kind, QSize maxImageSize)
    : caption(caption), lastFolder(lastFolder), filter(filter), exerciseDir(exerciseDir), kind(kind),
      maxImageSize(maxImageSize)
{
    verticalHeader()->hide();
    horizontalHeader()->hide();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setShowGrid(false);
    // The style's least section width would widen the 26-pixel button columns.
    horizontalHeader()->setMinimumSectionSize(0);
    setFrameStyle(0);
    setModel(&model);

    selectButton = new QToolButton;
    selectButton->setText(QStringLiteral("+"));
    selectButton->setFixedSize(26, 26);
    resetButton = new QToolButton;
    resetButton->setIcon(QIcon(QStringLiteral(":/graphicstoolbox/resources/images/reset.png")));
    resetButton->setFixedSize(26, 26);
    edit = new QLineEdit;

    bind(ref);

    connect(edit, &QLineEdit::textEdited, this, &FileSelect::slotEdited);
    setIndexWidget(model.index(0, 0), edit);
    setIndexWidget(model.index(0, 1), selectButton);
    setIndexWidget(model.index(0, 2), resetButton);
    connect(selectButton, &QToolButton::clicked, this, &FileSelect::slotSelect);
    connect(resetButton, &QToolButton::clicked, this, &FileSelect::slotClear);

    makeBaseTransparent(this);
    makeBaseTransparent(edit);
}

FileSelect::~FileSelect()
{
    // The index widgets go with the view before the model they sit on.
    setModel(nullptr);
}

void FileSelect::bind(FileSelectValue *value)
{
    ref = value;
    setFile(ref->local, ref->path);
}

void FileSelect::setFile(bool local, const QString &path)
{
    ref->path = path;
    if (path.isEmpty()) {
        edit->clear();
        ref->local = false;
        edit->setReadOnly(false);
        return;
    }
    if (edit->text() != path)
        edit->setText(path);
    ref->local = local;
    edit->setReadOnly(local);
}

void FileSelect::slotEdited(const QString &text)
{
    setFile(false, text);
}

void FileSelect::slotClear()
{
    setFile(false, QString());
}

QString FileSelect::importChosenFile(const QString &file) const
{
    if (maxImageSize.width() > 0 && maxImageSize.height() > 0)
        return importUserImage(file, exerciseDir, maxImageSize, Qt::KeepAspectRatio);
    return importUserFile(file, exerciseDir, kind);
}

void FileSelect::slotSelect()
{
    const QString file =
        prompts::getOpenFileName(this, caption, lastFolder ? *lastFolder : QString(), filter);
    if (file.isEmpty())
        return;
    if (lastFolder)
        *lastFolder = QFileInfo(file).absolutePath();
    setFile(true, importChosenFile(file));
}

void FileSelect::resizeEvent(QResizeEvent *event)
{
    const int width = event->size().width();
    setRowHeight(0, event->size().height());
    const int resetWidth = resetButton->width();
    const int selectWidth = selectButton->width();
    if (width > 3 * resetWidth) {
        const int select = qMin(selectWidth, (width - resetWidth) >> 1);
        setColumnWidth(2, resetWidth);
        setColumnWidth(1, select);
        setColumnWidth(0, width - resetWidth - select);
    } else {
        const int third = width / 3;
        setColumnWidth(1, third);
        setColumnWidth(2, third);
        setColumnWidth(0, width - 2 * third);
    }
}

} // namespace vq

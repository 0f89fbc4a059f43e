/*
 * Shows the choice of how missing media are fetched and translates the buttons into a file kind.
 * The size label follows the video check box, and callers read choice() and forAll() once the
 * dialog has ended.
 */
#include "titles/DownloadTitleUpdate.h"

#include "titles/DownloadTitle2.h"

#include "ui_DownloadTitleUpdate.h"

namespace vq {

DownloadTitleUpdate::DownloadTitleUpdate(qint64 withoutVideos, qint64 withVideos, QWidget *parent)
    : QDialog(parent)
    , form(new Ui::DownloadTitleUpdate)
    , bytesWithoutVideos(withoutVideos)
    , bytesWithVideos(withVideos)
{
    form->setupUi(this);
    // The text with its placeholder is saved before the first setText replaces it; each toggle
    // fills in this copy.
    sizeTemplate = form->labelWithSize->text();
    on_cbVideo_toggled(false);
    connect(form->rbNow, &QRadioButton::toggled, form->cbVideo, &QCheckBox::setEnabled);
    connect(form->butOK, &QPushButton::clicked, this, &QDialog::accept);
}

DownloadTitleUpdate::~DownloadTitleUpdate()
{
    delete form;
}

void DownloadTitleUpdate::on_cbVideo_toggled(bool checked)
{
    form->labelWithSize->setText(
        sizeTemplate.arg(DownloadTitle2::byteCountText(checked ? bytesWithVideos : bytesWithoutVideos)));
}

int DownloadTitleUpdate::choice() const
{
    // "Later" is tested first because the video box can stay checked while it is disabled.
    if (form->rbLater->isChecked())
        return 2;
    return form->cbVideo->isChecked() ? 0 : 1;
}

bool DownloadTitleUpdate::forAll() const
{
    return form->cbForAll->isChecked();
}

void DownloadTitleUpdate::checkVideo()
{
    form->cbVideo->setChecked(true);
}

void DownloadTitleUpdate::hideVideo()
{
    form->cbVideo->hide();
}

void DownloadTitleUpdate::hideForAll()
{
    form->cbForAll->hide();
}

} // namespace vq

#include "moc_DownloadTitleUpdate.cpp"

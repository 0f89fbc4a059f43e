/*
 * Acts on the test page whose id the table put into detailId: it either shows a rendered picture
 * of the page in a window of its own or moves the main window to the page. The second way also
 * ends the test manager, through a queued call.
 */
#include "users/tests/TitleTestDetail.h"

#include "app/Prompts.h"
#include "mainwindow/MainWindow.h"
#include "player/ShowPixmapDetail.h"
#include "users/tests/TitleTestMan.h"

#include "ui_TitleTestDetail.h"

#include <QMetaObject>
#include <QTransform>

#include <memory>

namespace vq {

TitleTestDetail::TitleTestDetail(TitleTestMan *owner_, QWidget *parent)
    : TableDetailDialog(parent)
    , ui(new Ui::TitleTestDetail)
    , owner(owner_)
{
    ui->setupUi(this);
}

TitleTestDetail::~TitleTestDetail() = default;

void TitleTestDetail::detailExec()
{
    prompts::runDialog(this);
}

void TitleTestDetail::on_butShow_clicked()
{
    if (!MainWindow::exists())
        return;
    const QPixmap picture = MainWindow::instance()->renderPagePixmap(detailId, false);
    std::unique_ptr<ShowPixmapDetail> window(new ShowPixmapDetail(picture, QList<SvgTextRegion>(), QTransform()));
    window->setWindowTitle(tr("Náhled testu"));
    // The list holds a bare pointer, so the entry must be removed before the unique_ptr frees the
    // window at the end of this slot.
    prompts::pictureWindows.append(window.get());
    prompts::runDialog(window.get());
    prompts::pictureWindows.removeOne(window.get());
}

void TitleTestDetail::on_butEdit_clicked()
{
    if (MainWindow::exists())
        MainWindow::instance()->gotoPage(detailId);
    // The manager closes once this dialog has closed, leaving the page on
    // screen.
    if (owner)
        QMetaObject::invokeMethod(owner, "accept", Qt::QueuedConnection);
    // Ends this dialog first; the queued accept of the manager is handled when control is back in
    // an event loop.
    accept();
}

} // namespace vq

#include "moc_TitleTestDetail.cpp"

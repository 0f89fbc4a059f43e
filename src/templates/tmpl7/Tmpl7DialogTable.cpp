// The pair table of the memory-card configurator: the list of pairs, the
// thumbnails of the cards and the mouse on the table.
#include "templates/tmpl7/Tmpl7Dialog.h"

#include "templates/tmpl7/Tmpl7Card.h"
#include "templates/tmpl7/Tmpl7Model.h"
#include "templates/tmpl7/Tmpl7Pair.h"
#include "templates/tmpl7/Tmpl7TableView.h"
#include "util/PathConfinement.h"
#include "util/TitleLimits.h"

#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace vq {

namespace {

const int tmpl7CardSide = 320;
const int tmpl7ThumbSide = 100;

// The title an exercise folder belongs to: the folder holding the nearest
// "swf" above it; an exercise folder outside any title is its own base.
QString tmpl7TitleFolder(const QString &exerciseFolder, QString *exerciseRelative)
{
    const QString clean = QDir::cleanPath(QDir(exerciseFolder).absolutePath());
    const QStringList parts = clean.split(QLatin1Char('/'));
    for (int i = parts.size() - 1; i > 0; --i) {
        if (parts.at(i) == QLatin1String("swf")) {
            *exerciseRelative = parts.mid(i).join(QLatin1Char('/'));
            return parts.mid(0, i).join(QLatin1Char('/'));
        }
    }
    exerciseRelative->clear();
    return clean;
}

} // namespace

QString Tmpl7Dialog::cardFilePath(const QString &folderPath, const QString &relative)
{
    // The name comes from the file or was typed: it is read only inside the
    // title, whatever it says.
    if (relative.isEmpty() || QDir::isAbsolutePath(relative))
        return QString();
    QString exerciseRelative;
    const QString title = tmpl7TitleFolder(folderPath, &exerciseRelative);
    const QString joined = exerciseRelative.isEmpty() ? relative
                                                      : exerciseRelative + QLatin1Char('/') + relative;
    return resolveInside(title, joined);
}

QPixmap Tmpl7Dialog::cardPicture(const Tmpl7Card *card) const
{
    return cardPictureIn(folderPath, card);
}

QPixmap Tmpl7Dialog::cardFaceIn(const QString &folderPath, const Tmpl7Card *card, int side)
{
    QPixmap pixmap(side, side);
    pixmap.fill(card->bgColor.isValid() ? card->bgColor : QColor(Qt::black));
    if (card->picture.isEmpty())
        return pixmap;
    const QString path = cardFilePath(folderPath, card->picture);
    const QImage image = path.isEmpty() ? QImage() : readLimitedImage(path, maxPicturePixels());
    if (image.isNull())
        return pixmap;
    const QImage scaled = image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&pixmap);
    painter.drawImage((side - scaled.width()) / 2, (side - scaled.height()) / 2, scaled);
    return pixmap;
}

QPixmap Tmpl7Dialog::cardPictureIn(const QString &folderPath, const Tmpl7Card *card)
{
    QPixmap pixmap = cardFaceIn(folderPath, card, tmpl7CardSide);
    QPainter painter(&pixmap);
    if (!card->text.isEmpty()) {
        painter.setFont(card->font);
        const QRect measured = painter.boundingRect(QRect(0, 0, tmpl7CardSide, tmpl7CardSide),
                                                    Qt::AlignHCenter, card->text);
        const int w = measured.width();
        const int h = measured.height();
        const QColor band(255, 255, 255, 127);
        painter.setPen(band);
        painter.setBrush(band);
        painter.drawRect(QRect(0, tmpl7CardSide - h, tmpl7CardSide - 1, h - 1));
        painter.setPen(card->textColor.isValid() ? card->textColor : QColor(Qt::black));
        painter.drawText(QRect((tmpl7CardSide - w) / 2, tmpl7CardSide - h, w, tmpl7CardSide),
                         Qt::AlignHCenter, card->text);
    }
    painter.end();
    return pixmap;
}

void Tmpl7Dialog::showCardThumbnail(int row, int column, Tmpl7Card *card)
{
    const QPixmap thumb = cardPicture(card).scaled(tmpl7ThumbSide, tmpl7ThumbSide, Qt::KeepAspectRatio,
                                                   Qt::SmoothTransformation);
    auto *label = new QLabel;
    label->setMaximumSize(tmpl7ThumbSide, tmpl7ThumbSide);
    label->setPixmap(thumb);
    view->setIndexWidget(model->index(row, column), label);
}

void Tmpl7Dialog::refreshTable()
{
    auto *fresh = new Tmpl7Model(pairCount);
    view->setModel(fresh);
    delete model;
    model = fresh;
    view->setColumnWidth(0, tmpl7ThumbSide + 1);
    view->setColumnWidth(1, tmpl7ThumbSide + 1);
    int row = 0;
    for (Tmpl7Pair *pair = pairs; pair; pair = pair->next, ++row) {
        showCardThumbnail(row, 1, pair->second);
        showCardThumbnail(row, 0, pair->first);
        view->setRowHeight(row, tmpl7ThumbSide + 1);
    }
}

void Tmpl7Dialog::clearPairs()
{
    while (pairs) {
        Tmpl7Pair *next = pairs->next;
        delete pairs;
        pairs = next;
    }
    pairCount = 0;
}

void Tmpl7Dialog::tablePressed(QMouseEvent *event)
{
    const QModelIndex at = view->indexAt(event->pos());
    clickedRow = at.isValid() ? at.row() : -1;
    clickedColumn = at.isValid() ? at.column() : -1;
    if (clickedRow == -1) {
        ui->delButton->setEnabled(false);
        return;
    }
    ui->delButton->setEnabled(true);
    if (event->button() == Qt::RightButton && clickedColumn != -1)
        contextMenu.exec(event->globalPos());
}

} // namespace vq

#ifndef VQ_ANIMGIFITEM_H
#define VQ_ANIMGIFITEM_H

#include "items/GraphicsFileProxyImageItem.h"

class QMovie;

namespace vq {

// An animated GIF picture (type "image" whose source ends "gif"), played by
// a movie whose frames the item paints. It starts by itself, on a click or by a page script,
// plays once, endlessly or a number of runs and stops on its last frame; a
// click may pause and resume it. The settings live in the row's zoom text.
class AnimGifItem : public GraphicsFileProxyImageItem
{
    Q_OBJECT

public:
    AnimGifItem(QGraphicsView *view, const FileItem &row);
    // With a movie already opened (the insert action); the item owns it.
    AnimGifItem(QGraphicsView *view, const FileItem &row, QMovie *movie);
    ~AnimGifItem() override;

    void refresh() override;
    void setSize(int width, int height) override;
    void postprocess() override;
    void addImageMenuEntries() override;
    // The movie's current frame at the left edge, centred from top to bottom.
    void paintPicture(QPainter *painter, const QRect &area) override;

    QMovie *movie() const { return player; }
    int repeatMode() const { return repeat; }
    int repeatCount() const { return runs; }
    int startMode() const { return start; }
    int clickPause() const { return clickPausing; }
    int runCounter() const { return runsDone; }
    void setRepeat(int mode, int count);
    void setStartMode(int mode) { start = mode; }
    void setClickPause(int value) { clickPausing = value; }
    void restart();
    // The movie the property dialog chose; the old one is deleted.
    void replaceMovie(QMovie *newMovie);

    // The settings text "repetition:start:click"; the outs are only set for
    // the fields the text gives (the caller presets them).
    static void parseGifSettings(const QString &text, int &repeatMode, int &repeatCount, int &startMode,
                                 int &clickPause);
    static QString gifSettingsText(int repeatMode, int repeatCount, int startMode, int clickPause);
    // A movie of the row's GIF (a ":/" resource, the title folder or its
    // home copy); starts a download when the file is missing and may be
    // fetched (pending is then set). The caller owns the movie, which may be
    // invalid; a file outside the title or larger than the picture limit
    // gives an invalid one.
    static QMovie *loadMovie(int itemId, bool home, const QString &path, const QString &createdBy,
                             bool &pending);
    // A movie of a file, refused (invalid) when its header tells no size or
    // more pixels than a shown picture may have.
    static QMovie *openLimitedMovie(const QString &file);
    // The folder a row's GIF is read from: the home copy when home is set or
    // the file is missing in the title folder.
    static QString gifFolder(bool home, const QString &path, const QString &createdBy);
    // The property dialog of a GIF row; item may be none.
    static void editGifProp(FileItem &row, AnimGifItem *item);

public slots:
    void slot_checkGifReachedEnd();
    void slot_startPlaying();
    void slot_pause();
    void slot_stop();
    void editProp();
    void slot_handleFinished();

protected:
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    void setUpPlayer(QMovie *newMovie);
    void connectMovie();
    // Repaints the item as the movie's frames change.
    void followMovie();
    // The shown frame changed in the part given (movie coordinates).
    void frameChanged(const QRect &changed);
    // Where the current frame lies in the item.
    QRect frameRect() const;
    // Started, then paused unless the start mode is automatic.
    void startOrHold();

    QMovie *player = nullptr;
    int repeat = 0;
    int runs = 0;
    int runsDone = 0;
    int clickPausing = 0;
    int start = 0;
    bool propEntryAdded = false;
};

} // namespace vq

#endif

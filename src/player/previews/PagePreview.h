#ifndef VQ_PAGEPREVIEW_H
#define VQ_PAGEPREVIEW_H

#include <QColor>
#include <QDialog>
#include <QList>
#include <QPixmap>
#include <QString>

class QAction;
class QCheckBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;
class QVBoxLayout;

namespace vq {

// The light yellow behind the current page in the page previews and behind
// the rows of the active page in the exercise list and the object manager.
extern const QColor currentPageColor;

class FilePage;
class FreeHandView;
class MainWindow;
class PagePreviewModel;
class PagePreviewPD;
class PagePreviewSID;
class PagePreviewTV;
class VarnelScene;

// The page tab of the preview dock: a column of the title's page
// thumbnails in page order, each with its page numbers below; the active
// page's thumbnail is framed. A click shows the page, a right-click offers a
// supplementary page, a duplicate or the page's removal. Missing thumbnails
// are rendered off the screen and stored in the title, one per timer tick
// behind a progress dialog when there are several.
class PagePreview : public QDialog
{
    Q_OBJECT

public:
    explicit PagePreview(QWidget *dock);
    ~PagePreview() override;

    // The picture height for that width: round(width x page height / page
    // width), at least 1; 1 when the page width is not positive or no title
    // is open.
    static int pictureHeight(int width, int pageId);

    void reload();
    // A page's thumbnail changed: source is its fixed picture or empty for
    // the stored one; a fixed picture that cannot be read empties source.
    void setPagePicture(int pageId, QString &source);
    void followActivePage();
    void refit();
    void markOutdated(const QList<int> &pageIds);
    void scrollToPage(int pageId);

    // A press on the table at pos (viewport coordinates).
    void pressAt(const QPoint &pos, Qt::MouseButton button, const QPoint &globalPos);
    // The picture rows take the height of a picture pictureWidth wide.
    void setPictureRowHeights(int pictureWidth);

    const QList<PagePreviewSID *> &listedPages() const { return entries; }
    PagePreviewTV *tableView() const { return table; }
    PagePreviewModel *tableModel() const { return model; }
    PagePreviewPD *progressDialog() const { return progress; }
    bool isGenerating() const { return timer != nullptr; }
    int framedPageId() const { return highlightPageId; }
    QMenu *pageContextMenu() const { return pageMenu; }
    QMenu *subPageContextMenu() const { return subPageMenu; }
    QAction *deletePageAction() const { return actDeletePage; }
    // How many thumbnails were rendered (not read back from the title).
    int renderedCount() const { return rendered; }

public slots:
    void initDisp(bool unused);
    void movingPageChng();
    void on_butGo_clicked();
    void slot_webViewsDone();
    void tic();
    void progressCanceled();
    void slot_duplicateSub();
    void slot_insSub();
    void slot_delete();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void build();
    void clearAll();
    void startProgress(int count, int pageId);
    void generatePreview(int index);
    void storePicture(int index, const QPixmap &picture, const QString &source);
    QPixmap renderAndStore(int pageId);
    void updateProgress();
    int rowOfEntry(int index) const { return 5 * index + 2; }
    bool prepareMenuPage();
    // The duplicate's writes in order; false at the first that failed, with
    // the title's reason when it refused the write.
    bool writeDuplicate(const FilePage &copy, const QString &items, QString &reason);
    void showActivePage();

    QList<PagePreviewSID *> entries;
    QList<PagePreviewSID *> rows;
    QVBoxLayout *verticalLayout = nullptr;
    QLineEdit *leGo = nullptr;
    QPushButton *butGo = nullptr;
    QCheckBox *cbAddJumps = nullptr;
    QWidget *dock = nullptr;
    VarnelScene *renderScene = nullptr;
    FreeHandView *renderView = nullptr;
    int waitingIndex = -1;
    PagePreviewTV *table = nullptr;
    PagePreviewModel *model = nullptr;
    MainWindow *mainWindow = nullptr;
    QTimer *timer = nullptr;
    PagePreviewPD *progress = nullptr;
    bool built = false;
    QMenu *pageMenu = nullptr;
    QMenu *subPageMenu = nullptr;
    int menuRow = -1;
    QAction *actDuplicate = nullptr;
    QAction *actInsSub = nullptr;
    QAction *actDeletePage = nullptr;
    QAction *actDeleteSubPage = nullptr;
    int highlightPageId = 0;
    bool clickInProgress = false;
    int labelRowHeight = 24;
    int rendered = 0;
};

// Renders the whole page loaded in the scene, scaled to the preview size
// (212 pixels wide, pictureHeight high, aspect ratio ignored), stores it as
// the page's preview in the open title and returns it; stored tells whether
// the title took it. Null when nothing could be rendered.
QPixmap renderPagePreview(VarnelScene *scene, int pageId, bool *stored = nullptr);
// Loads the page into the scene for rendering off the screen. A picture
// turned by exactly -90 degrees is shown turned by -270 degrees with its
// picture upside down, which looks the same.
void loadPageForPreview(VarnelScene *scene, int pageId);

} // namespace vq

#endif

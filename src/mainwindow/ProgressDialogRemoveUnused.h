#ifndef VQ_PROGRESSDIALOGREMOVEUNUSED_H
#define VQ_PROGRESSDIALOGREMOVEUNUSED_H

#include <QProgressDialog>
#include <QStringList>

#include <memory>

class QShowEvent;

namespace vq {

class TitleMediaList;

// Deletes, inside the open title's folder, the media files and exercise
// folders that no item references (home items left out): one candidate per
// trip through the event loop, 100 ms after the first show. It asks nothing
// and reports nothing; it closes after the last candidate. Every target is
// confined to the title folder, and a link is removed as a link.
class ProgressDialogRemoveUnused : public QProgressDialog
{
    Q_OBJECT

public:
    explicit ProgressDialogRemoveUnused(QWidget *parent = nullptr);
    ~ProgressDialogRemoveUnused() override;

public slots:
    void removeUnused();
    void removeUnusedStep();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void collectCandidates();
    void handleFolder(const QString &folder);
    // The distinct media sources of the player pages named; false when a
    // page cannot be read, is too large or names nothing.
    bool playerSources(const QString &folder, const QStringList &pages, QStringList &sources) const;

    std::unique_ptr<TitleMediaList> inventory;
    bool inventoryOk = false;
    QString titleFolder;
    QStringList candidates;
    int index = 0;
    int fileCount = 0;
    bool started = false;
};

// Runs the dialog modally over the main window's dialogs and destroys it.
void runRemoveUnusedDialog();

} // namespace vq

#endif

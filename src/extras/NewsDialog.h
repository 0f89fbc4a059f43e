#ifndef VQ_NEWSDIALOG_H
#define VQ_NEWSDIALOG_H

#include <QDialog>
#include <QString>

namespace vq {

// The window of the important announcements of the maker, general ones or
// those of one title. It is built only with an item to show; until the
// program keeps a news cache of its own there is none, and hasNews says so.
class NewsDialog : public QDialog
{
    Q_OBJECT

public:
    NewsDialog(bool *hasNews, const QString &titleContext, QWidget *parent = nullptr);

    const QString titleContext;
};

// Opens the news window for a title (its file name) when there is news;
// the general news (empty name) are offered once per run.
void showTitleNews(const QString &titleName);
// Whether the general news were offered in this run.
bool generalNewsOffered();

} // namespace vq

#endif

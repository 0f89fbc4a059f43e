#ifndef VQ_TITLETESTMANWIDGET_H
#define VQ_TITLETESTMANWIDGET_H

#include <QList>
#include <QMap>
#include <QStringList>
#include <QWidget>

#include <memory>

namespace Ui {
class TitleTestManWidget;
}

namespace vq {

class DataTable;
class DataTableModel;
class TitleTestDetail;
class TitleTestMan;
class VarnelFileCache;

// The test pages of the open title (category 6) in a paged table: id,
// page label, test name and chapter, a detail per row, the portal's list
// of assigned tests and the making of a new test.
class TitleTestManWidget : public QWidget
{
    Q_OBJECT

public:
    explicit TitleTestManWidget(TitleTestMan *owner);
    ~TitleTestManWidget() override;

    // The page category of test pages.
    static const int testCategory = 6;

    // The sort key of a test page: the ord of its master (its own for a
    // main page) padded with zeros to ten digits, then its sub text.
    static QString sortKey(int ord, const QString &sub);
    // The page name split at its first "#": the test name and the chapter.
    static QStringList splitTestName(const QString &pageName);
    // The test pages of the cache by their sort keys.
    static QMap<QString, int> testPagesByKey(const VarnelFileCache &title);

    void fillTests();

    const QList<QStringList> &rows() const { return tests; }
    DataTable *table() const { return dataTable; }
    DataTableModel *model() const { return tableModel; }
    TitleTestDetail *detail() const { return testDetail; }

public slots:
    void on_butTestMan_clicked();
    void on_butNewTest_clicked();

private:
    std::unique_ptr<Ui::TitleTestManWidget> ui;
    TitleTestMan *owner = nullptr;
    QStringList headers;
    QList<QStringList> tests;
    DataTableModel *tableModel = nullptr;
    DataTable *dataTable = nullptr;
    TitleTestDetail *testDetail = nullptr;
};

} // namespace vq

#endif

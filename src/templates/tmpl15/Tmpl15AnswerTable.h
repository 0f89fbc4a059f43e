#ifndef VQ_TMPL15ANSWERTABLE_H
#define VQ_TMPL15ANSWERTABLE_H

#include <QList>
#include <QObject>
#include <QPair>
#include <QPalette>
#include <QPointer>
#include <QTableView>

#include <functional>

class QImage;
class QModelIndex;
class QSpinBox;

namespace vq {

class Tmpl15DialogModel;
class Tmpl15DialogSID;
class Tmpl15DialogSpinBox;

// The axis end and the answers table of the number-line configurator and
// wizard: grid spin boxes per row, the colours of invalid values, adding,
// deleting and moving answers. The mode comes from the owner's radio button.
class Tmpl15AnswerTable : public QObject
{
    Q_OBJECT
public:
    Tmpl15AnswerTable(QTableView *view, QSpinBox *fromBox, QSpinBox *stepBox, std::function<bool()> intervals,
                      QObject *parent);
    ~Tmpl15AnswerTable() override;

    Tmpl15DialogSpinBox *toBox() const { return axisEnd; }
    Tmpl15DialogModel *model() const { return rows; }
    int rowsUsed() const;
    Tmpl15DialogSpinBox *startBox(int row) const;
    Tmpl15DialogSpinBox *endBox(int row) const;
    QList<QPair<int, int>> answers() const;

    // Appends an answer as it stands (reusing a hidden row first).
    void addAnswer(int start, int end);
    // Colours of one value, of one row, of the axis and every row.
    void checkValue(Tmpl15DialogSpinBox *box);
    void checkRow(int row);
    void checkAxis();
    bool isValid() const;
    // Called by the spin boxes after every accepted change.
    void answerChanged(int row);
    // The delete and move cells; true when something changed.
    bool removeRow(int row);
    bool swapRows(int first, int second);
    // Columns 2 and 3 shown or hidden, ends set to starts when shown.
    void setEndsShown(bool shown, bool setEndsToStarts);
    void adjustColumnWidths();

    QPalette normalPalette;
    QPalette errorPalette;
    QPalette offGridPalette;

signals:
    // A value or the answers changed; the owner updates its buttons.
    void changed();

private:
    bool valueValid(int value) const;

    // The view may go before the table when their owner is destroyed.
    QPointer<QTableView> view;
    QSpinBox *fromBox;
    QSpinBox *stepBox;
    std::function<bool()> intervals;
    Tmpl15DialogModel *rows = nullptr;
    Tmpl15DialogSpinBox *axisEnd = nullptr;
    QImage *arrowUpImage = nullptr;
    QImage *arrowDownImage = nullptr;
    Tmpl15DialogSID *upDelegate = nullptr;
    Tmpl15DialogSID *downDelegate = nullptr;
    bool endsShown = true;
};

} // namespace vq

#endif

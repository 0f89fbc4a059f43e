// The answer queries of a single-choice question, for page scripts and the
// test-submission script.

#include "items/SingleChoiceItem.h"
#include "items/TextItem.h"

#include "mainwindow/MainWindow.h"

#include <QGraphicsWebView>
#include <QRadioButton>
#include <QWebFrame>
#include <QWebPage>

#include <cstdlib>

namespace vq {

int SingleChoiceItem::checkedIndex() const
{
    for (int i = buttons.size() - 1; i >= 0; --i) {
        const QRadioButton *button = buttons.at(i);
        if (button && button->isChecked())
            return i;
    }
    return -1;
}

QString SingleChoiceItem::answerItemText(int itemId) const
{
    GraphicsFileItem *item = mainWindow ? mainWindow->itemById(itemId) : nullptr;
    if (auto *text = dynamic_cast<TextItem *>(item))
        return text->plainText();
    auto *web = dynamic_cast<QGraphicsWebView *>(item);
    if (!web || !web->page())
        return QString();
    return web->page()->mainFrame()->toPlainText();
}

QChar SingleChoiceItem::value() const
{
    const int checked = checkedIndex();
    return checked >= 0 && answerIds.value(checked) < 0 ? QLatin1Char('Y') : QLatin1Char('N');
}

QString SingleChoiceItem::checkedText() const
{
    const int checked = checkedIndex();
    if (checked < 0 || checked >= answerIds.size())
        return QString();
    return answerItemText(std::abs(answerIds.at(checked)));
}

QString SingleChoiceItem::correctText() const
{
    // With several answers marked right the last counts, even when its item
    // gives no text.
    for (int i = answerIds.size() - 1; i >= 0; --i) {
        if (answerIds.at(i) < 0)
            return answerItemText(-answerIds.at(i));
    }
    return QString();
}

} // namespace vq

#include "templates/tmpl2/Tmpl2Dialog.h"
#include "ui_Tmpl2Dialog.h"

#include "mainwindow/MainWindow.h"
#include "templates/tmpl2/Tmpl2GenMath.h"
#include "templates/tmpl2/Tmpl2Options.h"

#include <QAction>
#include <QMenu>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace vq {

namespace {

const QString tmpl2LinkStart = QStringLiteral("<a href=\"");

// The plain text of text in the editor's HTML form, its character
// references resolved.
QString tmpl2PlainText(const QString &htmlText)
{
    if (!htmlText.contains(QLatin1Char('&')))
        return htmlText;
    QTextDocument probe;
    probe.setHtml(QStringLiteral("<p style=\"white-space: pre-wrap;\">") + htmlText
                  + QStringLiteral("</p>"));
    return probe.toPlainText();
}

} // namespace

void Tmpl2Dialog::locatePlace(int from, int to)
{
    placeStart = 0;
    placeEnd = 0;
    placeIndex = -1;
    placeText.clear();
    const QString html = ui->textEdit->toHtml();
    const int body = html.indexOf(QLatin1String("<body"));
    if (body < 0)
        return;
    int pos = html.indexOf(QLatin1Char('>'), body + 5);
    if (pos < 0)
        return;
    ++pos;
    while (pos < html.size() && html.at(pos).isSpace())
        ++pos;

    int count = 0;
    bool inLink = false;
    bool done = false;
    QString pending;
    auto startHere = [&]() {
        placeStart = count;
        placeText.clear();
        pending.clear();
    };
    // True when the walk ends here.
    auto reached = [&]() {
        if (count == from)
            startHere();
        if (to <= count) {
            placeEnd = count - pending.size();
            if (from != to)
                return true;
            done = true;
        }
        return false;
    };
    if (reached())
        return;
    while (pos < html.size()) {
        const QChar c = html.at(pos);
        if (c == QLatin1Char('<')) {
            const QStringRef tag = html.midRef(pos);
            if (tag.startsWith(tmpl2LinkStart)) {
                inLink = true;
                if (placeIndex == -1) {
                    if (count <= from)
                        startHere();
                    int digits = pos + tmpl2LinkStart.size();
                    const int first = digits;
                    while (digits < html.size() && html.at(digits) >= QLatin1Char('0')
                           && html.at(digits) <= QLatin1Char('9'))
                        ++digits;
                    placeIndex = html.midRef(first, digits - first).toInt();
                }
                const int close = html.indexOf(QLatin1Char('>'), pos);
                if (close < 0)
                    return;
                pos = close + 1;
                continue;
            }
            if (tag.startsWith(QLatin1String("</a>"))) {
                if (to <= count) {
                    placeEnd = count - pending.size();
                    return;
                }
                inLink = false;
                if (count <= from)
                    placeIndex = -1;
                pos += 4;
                if (reached())
                    return;
                continue;
            }
            const int close = html.indexOf(QLatin1Char('>'), pos);
            if (close < 0)
                return;
            pos = close + 1;
            continue;
        }
        if (!inLink && done)
            return;
        ++count;
        if (c.isSpace()) {
            if (placeText.isEmpty())
                placeStart = count;
            else
                pending += c;
            ++pos;
        } else if (c == QLatin1Char('&')) {
            const int semi = html.indexOf(QLatin1Char(';'), pos);
            if (semi < 0)
                return;
            placeText += pending + html.midRef(pos, semi - pos + 1);
            pending.clear();
            pos = semi + 1;
        } else {
            placeText += pending + c;
            pending.clear();
            ++pos;
        }
        if (!inLink && reached())
            return;
    }
}

void Tmpl2Dialog::selectPlaceRange()
{
    QTextCursor cursor = ui->textEdit->textCursor();
    cursor.setPosition(placeStart);
    cursor.setPosition(placeEnd, QTextCursor::KeepAnchor);
    ui->textEdit->setTextCursor(cursor);
}

void Tmpl2Dialog::slot_zadatMoznosti()
{
    const bool fillIn = ui->mode->currentIndex() == 1;
    std::unique_ptr<Tmpl2Place> fresh;
    Tmpl2Place *place = nullptr;
    int number = placeIndex;
    if (placeIndex < 0 || placeIndex >= int(places.size())) {
        number = int(places.size());
        fresh = std::make_unique<Tmpl2Place>();
        if (lastPlace < 0 || lastPlace >= int(places.size())) {
            auto option = std::make_unique<Tmpl2Option>();
            option->text = tmpl2PlainText(placeText);
            option->correct = fillIn;
            fresh->push_back(std::move(option));
        } else {
            for (const auto &option : *places.at(size_t(lastPlace)))
                fresh->push_back(std::make_unique<Tmpl2Option>(*option));
        }
        place = fresh.get();
    } else {
        place = places.at(size_t(placeIndex)).get();
    }

    auto *editor = new Tmpl2Options(place, this, fillIn);
    const int result = MainWindow::runOnDialogStack(editor);
    delete editor;
    if (result != QDialog::Accepted)
        return;

    QTextCursor cursor = ui->textEdit->textCursor();
    cursor.insertHtml(placeLink(number, *place));
    ui->textEdit->setTextCursor(cursor);
    // Text typed after the link is not part of it.
    ui->textEdit->setCurrentCharFormat(QTextCharFormat());
    lastPlace = number;
    ui->saveButton->setEnabled(true);
    ui->prevButton->setEnabled(true);
    if (fresh)
        places.push_back(std::move(fresh));
}

void Tmpl2Dialog::on_zadatButton_clicked()
{
    const QTextCursor cursor = ui->textEdit->textCursor();
    locatePlace(qMin(cursor.anchor(), cursor.position()), qMax(cursor.anchor(), cursor.position()));
    if (placeStart >= placeEnd)
        return;
    selectPlaceRange();
    slot_zadatMoznosti();
}

void Tmpl2Dialog::slot_zrusitMoznosti()
{
    QTextCursor cursor = ui->textEdit->textCursor();
    cursor.insertHtml(placeText);
    ui->textEdit->setTextCursor(cursor);
    ui->textEdit->setCurrentCharFormat(QTextCharFormat());
}

void Tmpl2Dialog::on_zrusitButton_clicked()
{
    const QTextCursor cursor = ui->textEdit->textCursor();
    locatePlace(qMin(cursor.anchor(), cursor.position()), qMax(cursor.anchor(), cursor.position()));
    if (placeStart >= placeEnd || placeIndex < 0)
        return;
    selectPlaceRange();
    slot_zrusitMoznosti();
}

void Tmpl2Dialog::slot_changed()
{
    const QTextCursor cursor = ui->textEdit->textCursor();
    // At the end of a link the editor would carry the link on into what is
    // typed next, and link texts are not stored: the typing starts plain.
    if (!cursor.hasSelection() && cursor.charFormat().isAnchor()) {
        QTextCursor next(cursor);
        const bool moved = next.movePosition(QTextCursor::NextCharacter)
                           && next.block() == cursor.block();
        if (!moved || !next.charFormat().isAnchor()
            || next.charFormat().anchorHref() != cursor.charFormat().anchorHref())
            ui->textEdit->setCurrentCharFormat(QTextCharFormat());
    }
    locatePlace(qMin(cursor.anchor(), cursor.position()), qMax(cursor.anchor(), cursor.position()));
    const bool range = placeStart < placeEnd;
    ui->zadatButton->setEnabled(range);
    ui->zrusitButton->setEnabled(range && placeIndex >= 0);
    const bool linked = ui->textEdit->toHtml().contains(QLatin1String("<a"));
    ui->saveButton->setEnabled(linked);
    ui->prevButton->setEnabled(linked);
}

void Tmpl2Dialog::slot_contextMenu(const QPoint &point)
{
    const int at = ui->textEdit->cursorForPosition(point).position();
    const QTextCursor cursor = ui->textEdit->textCursor();
    int from = cursor.selectionStart();
    int to = cursor.selectionEnd();
    if (at < from || at > to || from == to) {
        from = at;
        to = at;
    }
    locatePlace(from, to);
    const bool fillIn = ui->mode->currentIndex() == 1;
    QMenu *menu = new QMenu(this);
    if (placeStart >= placeEnd) {
        if (!fillIn) {
            delete menu;
            return;
        }
    } else {
        selectPlaceRange();
        actCancel->setEnabled(placeIndex >= 0);
        menu->addAction(actChange);
        menu->addAction(actCancel);
    }
    if (fillIn)
        menu->addMenu(tr("Generuj"))->addAction(actMath);
    menu->exec(ui->textEdit->viewport()->mapToGlobal(point));
    delete menu;
}

void Tmpl2Dialog::slot_generMath()
{
    auto *generator = new Tmpl2GenMath(this);
    if (MainWindow::runOnDialogStack(generator) != QDialog::Accepted) {
        delete generator;
        return;
    }
    const QString html = generator->generateTasks(places);
    QTextCursor cursor = ui->textEdit->textCursor();
    cursor.insertHtml(html);
    ui->textEdit->setTextCursor(cursor);
    ui->textEdit->setCurrentCharFormat(QTextCharFormat());
    ui->saveButton->setEnabled(true);
    ui->prevButton->setEnabled(true);
    delete generator;
}

} // namespace vq

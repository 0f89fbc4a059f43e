// The configuration file "tmpl23_config.xml" of the blinking-text
// configurator: built as one text, written whole, read back element by
// element.
#include "templates/tmpl23/Tmpl23Dialog.h"
#include "titledb/TitleFileWriter.h"
#include "ui_Tmpl23Dialog.h"

#include "dialogs/GameHeaderDialog.h"
#include "app/Prompts.h"
#include "templates/tmpl23/Tmpl23DialogModel.h"
#include "util/FileNames.h"
#include "util/WriteFailure.h"
#include "util/XmlNesting.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <QMessageBox>

namespace vq {

namespace {

// The value is escaped for use between double quotes, so a quote, an ampersand or an angle bracket
// typed by the author cannot end the attribute or break the document. The reader turns the escapes
// back.
QString tmpl23Attr(const char *name, const QString &value)
{
    return QLatin1String(name) + QStringLiteral("=\"") + value.toHtmlEscaped() + QLatin1Char('"');
}

QString tmpl23Bool(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// "#rrggbb" of a colour, black for an invalid one.
QString tmpl23RgbName(const QColor &color)
{
    return color.isValid() ? color.name() : QStringLiteral("#000000");
}

// Seconds of a speed box as whole milliseconds. The box holds two
// decimals, so the milliseconds are whole tens: 0.57 s is 570 ms, not the
// 569 that the binary fraction would round down to.
QString tmpl23Millis(double seconds)
{
    return QString::number(qRound64(seconds * 100.0) * 10);
}

// A missing or non-numeric attribute gives 0, which the spin box then fits into its own range.
int tmpl23Int(const QXmlStreamAttributes &attrs, const char *name)
{
    return attrs.value(QLatin1String(name)).toString().toInt();
}

} // namespace

QString Tmpl23Dialog::headerXml() const
{
    // With the box unticked the header is left out of the file altogether, so it is not there at
    // the next load.
    return ui->cbShowHeader->isChecked() ? headerDialog->toXml() : QString();
}

QString Tmpl23Dialog::styleValue() const
{
    // These indexes must keep step with the list in setStyleValue and with
    // on_cbStyle_currentIndexChanged, which picks the alignment texts by the same numbers.
    switch (ui->cbStyle->currentIndex()) {
    case 0: return QStringLiteral("vertical");
    case 1: return QStringLiteral("horizontal");
    case 2: return QStringLiteral("rectangle");
    default: return QString();
    }
}

void Tmpl23Dialog::setStyleValue(const QString &value)
{
    const int index = QStringList{QStringLiteral("vertical"), QStringLiteral("horizontal"),
                                  QStringLiteral("rectangle")}
                          .indexOf(value);
    // indexOf gives -1 for an unknown or missing style, and the current choice then stays.
    if (index >= 0)
        ui->cbStyle->setCurrentIndex(index);
}

QString Tmpl23Dialog::alignValue() const
{
    const int style = ui->cbStyle->currentIndex();
    const int align = ui->cbAlignment->currentIndex();
    // The middle entry is "center" in every style, and a missing selection is written the same
    // way.
    if (align == 1 || align < 0 || align > 2 || style < 0 || style > 2)
        return QStringLiteral("center");
    // The same index has two names: entry 0 is "top" in the horizontal style and "left" in the
    // other two. setAlignValue needs no style for the way back, as both names lead to index 0.
    if (style == 1)
        return align == 0 ? QStringLiteral("top") : QStringLiteral("bottom");
    return align == 0 ? QStringLiteral("left") : QStringLiteral("right");
}

void Tmpl23Dialog::setAlignValue(const QString &value)
{
    if (value == QLatin1String("left") || value == QLatin1String("top"))
        ui->cbAlignment->setCurrentIndex(0);
    else if (value == QLatin1String("center"))
        ui->cbAlignment->setCurrentIndex(1);
    else if (value == QLatin1String("right") || value == QLatin1String("bottom"))
        ui->cbAlignment->setCurrentIndex(2);
}

void Tmpl23Dialog::setBgColor(const QColor &color)
{
    // An invalid colour, such as a missing or unreadable attribute gives, leaves the current
    // background as it is.
    if (!color.isValid())
        return;
    bgColor = color;
    ui->btnBgColor->setStyleSheet(QStringLiteral("background: ") + color.name());
}

void Tmpl23Dialog::padBoxes()
{
    // Boxes are only added, never cut off: a file with two gets two white ones, and a file with
    // six keeps all six.
    while (boxes.size() < 4) {
        Tmpl23Box box;
        box.color = QColor(Qt::white);
        boxes.append(box);
    }
}

void Tmpl23Dialog::showBoxes()
{
    QPushButton *const buttons[] = {ui->btnBoxBg1, ui->btnBoxBg2, ui->btnBoxBg3, ui->btnBoxBg4};
    QLineEdit *const fields[] = {ui->boxBg1, ui->boxBg2, ui->boxBg3, ui->boxBg4};
    // Only the first four boxes have controls; further ones stay in the list unseen and are
    // written back by configXml.
    for (int i = 0; i < 4 && i < boxes.size(); ++i) {
        buttons[i]->setStyleSheet(QStringLiteral("background: ") + boxes.at(i).color.name());
        fields[i]->setText(boxes.at(i).background);
    }
}

QString Tmpl23Dialog::configXml()
{
    // The picture paths of the boxes live in the text fields until now and are copied into boxes
    // here, which is why this method is not const. Padding comes first so that the four indexes
    // exist. The colours need no copying, as chooseBoxColor stores them at once.
    padBoxes();
    QLineEdit *const fields[] = {ui->boxBg1, ui->boxBg2, ui->boxBg3, ui->boxBg4};
    for (int i = 0; i < 4; ++i)
        boxes[i].background = fields[i]->text();

    QStringList game{
        tmpl23Attr("mode", ui->rbSelect->isChecked() ? QStringLiteral("select") : QStringLiteral("memory")),
        tmpl23Attr("choice_mode", ui->cbCombine->isChecked() ? QStringLiteral("1") : QStringLiteral("0")),
        tmpl23Attr("choice_num", QString::number(ui->sbChoiceNum->value())),
        tmpl23Attr("random", tmpl23Bool(ui->cbRandom->isChecked())),
        tmpl23Attr("keep_cards", tmpl23Bool(ui->cbKeepCards->isChecked())),
        tmpl23Attr("speed1", tmpl23Millis(ui->sbSpeed1->value())),
        tmpl23Attr("speed2", tmpl23Millis(ui->sbSpeed2->value())),
        tmpl23Attr("speed3", tmpl23Millis(ui->sbSpeed3->value())),
        tmpl23Attr("speed4", tmpl23Millis(ui->sbSpeed4->value())),
        tmpl23Attr("speed5", tmpl23Millis(ui->sbSpeed5->value())),
        tmpl23Attr("min_answers", ui->sbMinAnswers->text()),
        tmpl23Attr("max_levels", QString::number(ui->sbMaxLevels->value())),
        tmpl23Attr("background", ui->bg->text()),
        tmpl23Attr("background_color", bgColor.name(QColor::HexArgb)),
        tmpl23Attr("font", ui->font->currentText()),
        tmpl23Attr("font_color", tmpl23RgbName(fontColor)),
        tmpl23Attr("font_boxes", ui->fontBoxes->currentText()),
        tmpl23Attr("font_boxes_color", tmpl23RgbName(fontBoxesColor))};

    QString x = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n"
                               "<game xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
                               "   xsi:noNamespaceSchemaLocation=\"http://schemas.folvex.cz/xsd/tmpl23.xsd\"\n"
                               "   ");
    x += game.join(QLatin1Char(' ')) + QStringLiteral(">\n\n");
    x += headerXml();
    x += QStringLiteral("<graphics ") + tmpl23Attr("style", styleValue()) + QLatin1Char(' ')
         + tmpl23Attr("align", alignValue()) + QLatin1Char(' ') + tmpl23Attr("final_image", ui->finalImage->text())
         + QStringLiteral(">\n");
    // Without a picture the whole element is left out, and the width and height in the spin boxes
    // are not saved either.
    if (!ui->btnNext->text().isEmpty()) {
        x += QStringLiteral("  <continue ") + tmpl23Attr("src", ui->btnNext->text()) + QLatin1Char(' ')
             + tmpl23Attr("width", ui->sbBtnNextWidth->text()) + QLatin1Char(' ')
             + tmpl23Attr("height", ui->sbBtnNextHeight->text()) + QStringLiteral(" />\n");
    }
    // There is a single border setting for all boxes, so the same number is repeated in each
    // element.
    const QString border = QString::number(ui->sbBoxBorder->value());
    for (const Tmpl23Box &box : qAsConst(boxes)) {
        // Here the colour keeps its alpha, as "#aarrggbb"; an invalid colour becomes an empty
        // attribute, which reads back as invalid.
        x += QStringLiteral("  <box ")
             + tmpl23Attr("color", box.color.isValid() ? box.color.name(QColor::HexArgb) : QString())
             + QLatin1Char(' ') + tmpl23Attr("background", box.background) + QLatin1Char(' ')
             + tmpl23Attr("border", border) + QStringLiteral(" />\n");
    }
    x += QStringLiteral("</graphics>\n\n<choices>\n");
    for (const Tmpl23Choice &level : qAsConst(choices)) {
        x += QStringLiteral("<choice ") + tmpl23Attr("type", level.type) + QStringLiteral(">\n");
        for (const Tmpl23Item &item : level.items) {
            x += QStringLiteral("  <item ") + tmpl23Attr("src", item.src) + QLatin1Char(' ')
                 + tmpl23Attr("hint", item.hint) + QLatin1Char(' ');
            // Written only for a card that may not stand first. Its absence means that it may,
            // matching the default of Tmpl23Item and the test in readElements.
            if (!item.first)
                x += tmpl23Attr("not_first", QStringLiteral("true")) + QLatin1Char(' ');
            x += tmpl23Attr("correct", tmpl23Bool(item.correct)) + QStringLiteral(" />\n");
        }
        x += QStringLiteral("</choice>\n");
    }
    x += QStringLiteral("</choices>\n</game>");
    return x;
}

bool Tmpl23Dialog::keepOriginalFile()
{
    // Only a file read in part needs a copy, and only once. After the first save the file on disk
    // is the dialog's own output and no longer the original.
    if (!partial || originalKept || !QFileInfo::exists(configPath))
        return true;
    // What a link points at is never copied into the title: the write
    // refuses a link (or anything but a plain file) and says so itself.
    const QFileInfo original(configPath);
    if (original.isSymLink() || !original.isFile())
        return true;
    // The name picked while loading may have been taken in the meantime, so it is checked again;
    // QFile::copy does not overwrite an existing file and would fail.
    if (backupName.isEmpty() || QFileInfo::exists(backupName)) {
        backupName = configPath + QStringLiteral(".bak");
        if (QFileInfo::exists(backupName))
            uniqueFileName(backupName);
    }
    if (!QFile::copy(configPath, backupName)) {
        prompts::critical(this, tr("Zápis konf. souboru"),
                          tr("Původní soubor %1 nelze uschovat jako %2; nic nebylo zapsáno.")
                              .arg(QFileInfo(configPath).fileName(), QFileInfo(backupName).fileName()),
                          QMessageBox::Ok);
        // Without a copy saveConfig stops here, so the only full version of the file is not
        // written over.
        return false;
    }
    // Set only after a successful copy. If the write that follows fails, the next try finds the
    // copy made and goes straight to writing.
    originalKept = true;
    return true;
}

bool Tmpl23Dialog::saveConfig()
{
    if (!keepOriginalFile())
        return false;
    TitleFileWriter file(configPath);
    bool written = false;
    if (file.open()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const QByteArray bytes = configXml().toUtf8();
        // commit runs only when all the bytes were taken, so a short write is not committed and
        // counts as a failure.
        written = file.file().write(bytes) == bytes.size() && file.commit();
        // Restored before the message below, which would otherwise appear under the wait cursor.
        QApplication::restoreOverrideCursor();
    }
    if (!written) {
        const QString name = QFileInfo(configPath).fileName();
        prompts::critical(this, tr("Zápis konf. souboru"),
                          fileWriteFailure(tr("Nelze zapsat soubor %1.").arg(name), file.errorString(),
                                           tr("Nelze zapsat soubor %1:\n%2.").arg(name, file.errorString()),
                                           configPath),
                          QMessageBox::Ok);
    }
    return written;
}

void Tmpl23Dialog::loadConfig()
{
    // The reader calls itself for every nested element: a file nested too
    // deep (or too large) is not read, and kept aside before OK writes over it.
    QByteArray document;
    // On failure the method returns before boxes is cleared, so the constructor's defaults stay on
    // show. With partial and backupName both set, showEvent warns and the first save keeps the
    // original.
    if (!readTitleXml(configPath, &document)) {
        // Nothing of it is shown: OK keeps it before writing over it.
        partial = true;
        backupName = configPath + QStringLiteral(".bak");
        if (QFileInfo::exists(backupName))
            uniqueFileName(backupName);
        prompts::information(nullptr, tr("Chyba"), tr("Konfiguraci se nepodařilo načí\u00adst."), QMessageBox::Ok);
        return;
    }
    // readElements appends boxes, so the four defaults must go first; otherwise the boxes of the
    // file would come after them and not be shown.
    boxes.clear();
    QXmlStreamReader reader(document);
    readElements(reader, QString());
    // Covers malformed or cut-off XML; skipElement may have set partial already.
    if (reader.hasError())
        partial = true;
    if (partial) {
        backupName = configPath + QStringLiteral(".bak");
        if (QFileInfo::exists(backupName))
            uniqueFileName(backupName);
    }
    // After the clear there may be fewer than four boxes, or none, while the controls expect four.
    padBoxes();
    showBoxes();
}

// Reads the children of parentName up to its end tag and calls itself for the elements that
// contain others. Most branches also test the parent, so a known name in the wrong place is passed
// over like an unknown one. The first call has an empty parentName, which no end tag matches, so
// it runs to the end of the document. On an XML error atEnd turns true and all the nested calls
// return.
void Tmpl23Dialog::readElements(QXmlStreamReader &reader, const QString &parentName)
{
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isEndElement() && reader.name() == parentName)
            return;
        if (!reader.isStartElement())
            continue;
        const QString name = reader.name().toString();
        const QXmlStreamAttributes attrs = reader.attributes();
        auto text = [&attrs](const char *attr) { return attrs.value(QLatin1String(attr)).toString(); };
        // The mode is set first, because a change of it runs on_rbMemory_toggled, which alters
        // cbRandom, cbCombine, sbMaxLevels and the maximum of sbMinAnswers. Set later, it would
        // overrule the file: under a maximum of 4 a min_answers of 8 would be cut to 4, and memory
        // mode would tick cbCombine despite a choice_mode of 0.
        if (name == QLatin1String("game")) {
            (text("mode") == QLatin1String("select") ? ui->rbSelect : ui->rbMemory)->setChecked(true);
            ui->bg->setText(text("background"));
            setBgColor(QColor(text("background_color")));
            ui->font->setCurrentText(text("font"));
            fontColor = QColor(text("font_color"));
            ui->fontBoxes->setCurrentText(text("font_boxes"));
            fontBoxesColor = QColor(text("font_boxes_color"));
            if (fontColor.isValid())
                ui->btnFontColor->setStyleSheet(QStringLiteral("background: ") + fontColor.name());
            if (fontBoxesColor.isValid())
                ui->btnFontBoxesColor->setStyleSheet(QStringLiteral("background: ") + fontBoxesColor.name());
            ui->cbRandom->setChecked(text("random") == QLatin1String("true"));
            ui->cbKeepCards->setChecked(text("keep_cards") == QLatin1String("true"));
            ui->sbMinAnswers->setValue(tmpl23Int(attrs, "min_answers"));
            ui->sbMaxLevels->setValue(tmpl23Int(attrs, "max_levels"));
            ui->cbCombine->setChecked(tmpl23Int(attrs, "choice_mode") == 1);
            ui->sbChoiceNum->setValue(tmpl23Int(attrs, "choice_num"));
            QDoubleSpinBox *const speeds[] = {ui->sbSpeed1, ui->sbSpeed2, ui->sbSpeed3, ui->sbSpeed4, ui->sbSpeed5};
            for (int i = 0; i < 5; ++i) {
                const QByteArray attr = "speed" + QByteArray::number(i + 1);
                // The file holds milliseconds and the box seconds: speed1 of 1500 shows as 1.5. A
                // missing speed counts as 0 and is fitted into the range of the box.
                speeds[i]->setValue(double(text(attr.constData()).toFloat()) * 0.001);
            }
            readElements(reader, name);
        } else if (name == QLatin1String("header-widget") && parentName == QLatin1String("game")) {
            ui->cbShowHeader->setChecked(true);
            // The header dialog reads on with the same reader, so this loop continues from
            // wherever readXml stops.
            headerDialog->readXml(reader);
        } else if (name == QLatin1String("graphics") && parentName == QLatin1String("game")) {
            // The style comes before the alignment: changing it refills cbAlignment and selects
            // entry 0, which would wipe out an alignment set earlier.
            setStyleValue(text("style"));
            setAlignValue(text("align"));
            ui->finalImage->setText(text("final_image"));
            readElements(reader, name);
        } else if (name == QLatin1String("continue") && parentName == QLatin1String("graphics")) {
            ui->btnNext->setText(text("src"));
            ui->sbBtnNextWidth->setValue(tmpl23Int(attrs, "width"));
            ui->sbBtnNextHeight->setValue(tmpl23Int(attrs, "height"));
            // Needed for an empty element too, as the reader reports an end tag for it as well.
            skipElement(reader, name);
        } else if (name == QLatin1String("box") && parentName == QLatin1String("graphics")) {
            Tmpl23Box box;
            box.color = QColor(text("color"));
            box.background = text("background");
            boxes.append(box);
            // All boxes share one spin box, so the last border in the file wins; if no box has
            // one, the current value stays.
            if (attrs.hasAttribute(QLatin1String("border")))
                ui->sbBoxBorder->setValue(tmpl23Int(attrs, "border"));
            skipElement(reader, name);
        } else if (name == QLatin1String("choices") && parentName == QLatin1String("game")) {
            readElements(reader, name);
        } else if (name == QLatin1String("choice") && parentName == QLatin1String("choices")) {
            Tmpl23Choice level;
            // A missing type replaces the default "text" with an empty string; missingContent
            // tests only for "images", so such a level is not checked for pictures.
            level.type = text("type");
            // The level goes into the list before its children are read, because the item branch
            // adds each card to choices.last().
            choices.append(level);
            readElements(reader, name);
            // A level cut off by a fault in the file is not shown as if whole.
            if (reader.hasError()) {
                // No table row exists for this level yet, so dropping it from the list is enough
                // to keep the rows and the levels in step.
                choices.removeLast();
                return;
            }
            // The row is added only now, when all the cards are known, because addLevelRow colours
            // it by their number.
            addLevelRow();
        } else if (name == QLatin1String("item") && parentName == QLatin1String("choice")) {
            if (!choices.isEmpty()) {
                Tmpl23Item item;
                item.src = text("src");
                item.hint = text("hint");
                item.correct = text("correct") == QLatin1String("true");
                // Only the exact text "true" bars a card from the first place; a missing attribute
                // or another value allows it.
                item.first = !(attrs.hasAttribute(QLatin1String("not_first"))
                               && text("not_first") == QLatin1String("true"));
                choices.last().items.append(item);
            }
            skipElement(reader, name);
        } else {
            // Unknown elements are passed over here, so that their children are not taken for
            // children of parentName.
            skipElement(reader, name);
        }
    }
}

void Tmpl23Dialog::skipElement(QXmlStreamReader &reader, const QString &name)
{
    // Reads on to the next end tag of this name and ignores everything before it.
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isEndElement() && reader.name() == name)
            return;
    }
    // Reached only when the document ends or breaks off before the tag. Setting partial makes
    // loadConfig choose a backup name; the calling loops then stop by themselves, as the reader is
    // at its end.
    partial = true;
    prompts::information(nullptr, tr("Chyba"), tr("Nenalezen ukončovací tag /") + name + QLatin1Char('.'),
                         QMessageBox::Ok);
}

} // namespace vq

/*
 * Edits the options of one marked place in a fixed grid of rows. The constructor loads the rows
 * from the caller's list, text and check box changes keep the OK button's state current, and
 * acceptance runs ok(), which writes the rows back. The dialog keeps a bare pointer to the list,
 * so the list must outlive it.
 */
#include "templates/tmpl2/Tmpl2Options.h"
#include "ui_Tmpl2Options.h"

#include "app/FloatKeyboard.h"

#include <QPushButton>

namespace vq {

Tmpl2Options::Tmpl2Options(Tmpl2Place *options_, QWidget *parent, bool fillIn_)
    : QDialog(parent), ui(new Ui::Tmpl2Options), options(options_), fillIn(fillIn_),
      help(QStringLiteral("pages/instmpl2cfg.html#rv"))
{
    ui->setupUi(this);
    floatkeyboard::setupButton(ui->keybButton, false);
    okButton = ui->buttonBox->button(QDialogButtonBox::Ok);
    okButton->setEnabled(false);
    QCheckBox *boxes[rowCount] = {ui->cb1, ui->cb2, ui->cb3, ui->cb4, ui->cb5,
                                  ui->cb6, ui->cb7, ui->cb8, ui->cb9, ui->cb10};
    QLineEdit *lines[rowCount] = {ui->e1, ui->e2, ui->e3, ui->e4, ui->e5,
                                  ui->e6, ui->e7, ui->e8, ui->e9, ui->e10};
    for (int i = 0; i < rowCount; ++i) {
        checks[i] = boxes[i];
        edits[i] = lines[i];
    }

    // Tied to acceptance, so cancelling leaves the list as it was.
    connect(this, &QDialog::accepted, this, &Tmpl2Options::ok);
    // Connected before the rows are filled, so loaded texts pass through txtChanged() too.
    for (QLineEdit *edit : edits)
        connect(edit, &QLineEdit::textChanged, this, &Tmpl2Options::txtChanged);
    if (!fillIn) {
        for (QCheckBox *check : checks)
            connect(check, &QCheckBox::toggled, this, &Tmpl2Options::enabButOK);
        const int shown = qMin(int(options->size()), rowCount);
        for (int i = 0; i < shown; ++i) {
            checks[i]->setChecked(options->at(size_t(i))->correct);
            edits[i]->setText(options->at(size_t(i))->text);
        }
    } else {
        setWindowTitle(tr("Správné možnosti"));
        ui->groupBox->setTitle(tr("Správné možnosti"));
        // The boxes are fixed as checked, so in this mode the OK button depends on the texts
        // alone.
        for (QCheckBox *check : checks) {
            check->setChecked(true);
            check->setEnabled(false);
        }
        int row = 0;
        for (const auto &option : *options) {
            if (row >= rowCount)
                break;
            if (option->correct)
                edits[row++]->setText(option->text);
        }
    }
    // Setting an empty text on an empty field sends no signal, so the button's state is worked out
    // once here.
    enabButOK();
}

Tmpl2Options::~Tmpl2Options() = default;

// The checked box and the text may be on different rows.
void Tmpl2Options::enabButOK()
{
    bool checked = false;
    bool text = false;
    for (int i = 0; i < rowCount; ++i) {
        checked = checked || checks[i]->isChecked();
        text = text || !edits[i]->text().isEmpty();
    }
    okButton->setEnabled(checked && text);
}

void Tmpl2Options::txtChanged()
{
    auto *edit = qobject_cast<QLineEdit *>(sender());
    if (edit) {
        QString text = edit->text();
        // Both separate the parts of a place code in the configuration file.
        if (text.contains(QLatin1Char(';')) || text.contains(QLatin1Char('|'))) {
            // One character replaces one, so the old cursor position still fits; setText() would
            // leave the cursor at the end.
            const int cursor = edit->cursorPosition();
            text.replace(QLatin1Char(';'), QLatin1Char(':'));
            text.replace(QLatin1Char('|'), QLatin1Char(':'));
            // Keeps setText() from calling this slot again.
            const QSignalBlocker blocker(edit);
            edit->setText(text);
            edit->setCursorPosition(cursor);
        }
    }
    enabButOK();
}

void Tmpl2Options::ok()
{
    // Blank rows after the last used one are dropped, while those before it become options with
    // empty text. Outside the fill-in mode a checked row counts as used even without text.
    int last = -1;
    for (int i = rowCount - 1; i >= 0; --i) {
        const bool blank = edits[i]->text().isEmpty() && (fillIn || !checks[i]->isChecked());
        if (!blank) {
            last = i;
            break;
        }
    }
    if (!fillIn) {
        options->clear();
        for (int i = 0; i <= last; ++i) {
            auto option = std::make_unique<Tmpl2Option>();
            option->text = edits[i]->text();
            option->correct = checks[i]->isChecked();
            options->push_back(std::move(option));
        }
        return;
    }
    // The rows are laid over the right options in list order, and extra rows are appended. For cat
    // (right), dog (wrong), cow (right) and the single row "lion", cat becomes lion, dog is passed
    // over and cow is removed below.
    size_t position = 0;
    for (int i = 0; i <= last; ++i) {
        while (position < options->size() && !options->at(position)->correct)
            ++position;
        if (position < options->size()) {
            options->at(position)->text = edits[i]->text();
        } else {
            auto option = std::make_unique<Tmpl2Option>();
            option->text = edits[i]->text();
            option->correct = true;
            options->push_back(std::move(option));
            position = options->size() - 1;
        }
        ++position;
    }
    // Runs backwards, so an erase shifts only entries already tested.
    for (size_t i = options->size(); i > position; --i) {
        if (options->at(i - 1)->correct)
            options->erase(options->begin() + long(i - 1));
    }
}

bool Tmpl2Options::event(QEvent *event)
{
    help.helpEvent(event);
    return QDialog::event(event);
}

} // namespace vq

#include "moc_Tmpl2Options.cpp"

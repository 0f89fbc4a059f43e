#ifndef VQ_TESTPAGEDIALOG_H
#define VQ_TESTPAGEDIALOG_H

#include <QDialog>

#include <memory>

namespace Ui {
class TestPageDialog;
}

namespace vq {

class VarnelFile;

// "Název a kapitola testu": the name and the chapter of a test page. The
// page name is the test name, "#" and the chapter; the test name never
// holds a "#" of its own (each one typed or pasted becomes "_").
class TestPageDialog : public QDialog
{
    Q_OBJECT

public:
    TestPageDialog(const QString &pageName, const QString &chapter, const VarnelFile *title,
                   QWidget *parent = nullptr);
    ~TestPageDialog() override;

    // The name, and "#" with the chapter as the box shows it when one is
    // chosen.
    QString testPageName() const;

public slots:
    void on_leName_textChanged(const QString &text);

private:
    std::unique_ptr<Ui::TestPageDialog> ui;
};

} // namespace vq

#endif

#ifndef VQ_ADMINTOOLUS_H
#define VQ_ADMINTOOLUS_H

#include <QDialog>

namespace Ui {
class AdminToolUs;
}

namespace vq {

struct UserRec;

// One server account shown read-only, as the web service describes it.
class AdminToolUs : public QDialog
{
    Q_OBJECT

public:
    AdminToolUs();
    ~AdminToolUs() override;

    // Fills the fields from the record and puts the focus on the close button.
    void setUser(const UserRec &user);

    // A text that starts with year, month and day (eight digits) shown from
    // the day on, then ".", the month, "." and the year; any other text as
    // it came.
    static QString createdText(const QString &created);

private:
    Ui::AdminToolUs *ui = nullptr;
};

} // namespace vq

#endif

#ifndef VQ_SHOWMEDIALISTFORM_H
#define VQ_SHOWMEDIALISTFORM_H

class QCheckBox;
class QDialog;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace vq {

// The fixed widgets of the object manager's window: the title label and the
// pager label, the row of mode and paging controls, and the two layouts that
// take the header strip and the table.
class ShowMediaListForm
{
public:
    void setupUi(QDialog *dialog);

    QVBoxLayout *verticalLayout = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QLabel *label = nullptr;
    QLabel *pgLabel = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QRadioButton *rbObj = nullptr;
    QRadioButton *rbTxt = nullptr;
    QCheckBox *cbIconsOnly = nullptr;
    QPushButton *butMoreColumns = nullptr;
    QPushButton *pgLL = nullptr;
    QPushButton *pgL = nullptr;
    QPushButton *pgR = nullptr;
    QPushButton *pgRR = nullptr;
    QHBoxLayout *centralLayoutHead = nullptr;
    QHBoxLayout *centralLayout = nullptr;
};

} // namespace vq

#endif

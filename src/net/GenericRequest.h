#ifndef VQ_GENERICREQUEST_H
#define VQ_GENERICREQUEST_H

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <climits>

namespace vq {

// One account as the web service describes it.
struct UserRec
{
    QString addrCity;
    QString addrPostCode;
    QString addrStreetName;
    QString addrStreetNum;
    int admId = 0;
    QString created;
    QString dic;
    QString ico;
    int id = 0;
    QString login2;
    QString name;
    bool online = false;
    QString phone;
    QString surName;
    QString userName;
    QString userRole;
};

// One group of users.
struct GroupRec
{
    int id = 0;
    int admId = 0;
    int bossId = 0;
    QString groupName;
    QString description;
    int classNo = 0;
    QString created;
    QString bossName;
    QString bossLogin2;
    int membCt = 0;
};

// One shared note placed on a title page.
struct NoteRec
{
    int id = 0;
    int userId = 0;
    QString userName;
    QString login2;
    QString resource;
    int pageId = 0;
    QString type;
    QString src;
    QString prevImg;
    QString styles;
    QString name;
    int posX = 0;
    int posY = 0;
    QString created;
    QString modified;
};

// One block of a title page: its region, group and teacher.
struct ObriBlockRec
{
    int id = 0;
    int groupId = 0;
    QString authUserName;
    QString teacherLogin2;
    QString teacherName;
    QString resource;
    QByteArray syncId;   // the UTF-8 bytes of the element's text
    QString region;
};

// The answer to one message of a generic request. Groups are kept as values,
// so that a result owns everything it holds.
struct GenericResult
{
    int code = 0;
    QString str;
    QStringList strArr;
    QList<UserRec> users;
    QList<GroupRec> groups;
    QString actualTime;
    QList<NoteRec> notes;
    QList<ObriBlockRec> blocks;
};

// The optional elements of a generic request, by name, in wire order. Texts
// are always sent (empty when not set), integers with their value; pageOrd is
// left out while it holds the smallest int.
struct GenericRequestFields
{
    QString adminUserName;
    QString newAdminUserName;
    QString bossUserName;
    QString memberUserName;
    QString studentUserName;
    QString say;
    QString passwd;
    QString oldPasswd;
    QString newPasswd;
    QString name;
    QString surname;
    QString role;
    QString ico;
    QString dic;
    QString phone;
    QString addrStreetName;
    QString addrStreetNum;
    QString addrCity;
    QString addrPostCode;
    QString path;
    QString lastLoginTime;
    int groupId = 0;
    QString groupName;
    QString groupDesc;
    int classNo = 0;
    QString filter;
    QString company;
    QString hgbuildno;
    QString url;
    QString type;
    QString excName;
    QString namePattern;
    QString sharedUser;
    int firstRec = 0;
    int lastRec = 0;
    QString titleResource;
    int pageOrd = INT_MIN;
    QString validFrom;
    QString validTo;
    QString validFor;
    int testId = 0;
    QString testName;
    int icId = 0;
    QString icName;
    QString results;
    QString rightResults;
    QString resVer;
    QString src;
    int qnId = 0;
    QString encData;
    QString keyword;
};

} // namespace vq

#endif

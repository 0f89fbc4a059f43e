// The operations of the generated service class, answered from the script
// of the stand-in service (FakeWsService) that the context's user field
// points at.
#include "FakeWsService.h"

#include "soapFolvexWSSoap11BindingService.h"

namespace {

using FakeReply = vqtest::FakeWsService::Reply;

const FakeReply &fakeReplyOf(struct soap *soap)
{
    return *static_cast<const FakeReply *>(soap->user);
}

int fakeFault(struct soap *soap, const FakeReply &reply)
{
    const std::string text = reply.faultText.toStdString();
    return reply.senderFault ? soap_sender_fault(soap, text.c_str(), nullptr)
                             : soap_receiver_fault(soap, text.c_str(), nullptr);
}

std::string *fakeText(struct soap *soap, const QString &text)
{
    std::string *value = soap_new_std__string(soap);
    *value = text.toStdString();
    return value;
}

int *fakeInt(struct soap *soap, int number)
{
    int *value = static_cast<int *>(soap_malloc(soap, sizeof(int)));
    *value = number;
    return value;
}

template <typename Response>
int fakeTextAnswer(struct soap *soap, Response &response)
{
    const FakeReply &reply = fakeReplyOf(soap);
    if (reply.kind == FakeReply::Fault)
        return fakeFault(soap, reply);
    if (!reply.textAbsent)
        response.return_ = fakeText(soap, reply.text);
    return SOAP_OK;
}

template <typename Response>
int fakeIntAnswer(struct soap *soap, Response &response)
{
    const FakeReply &reply = fakeReplyOf(soap);
    if (reply.kind == FakeReply::Fault)
        return fakeFault(soap, reply);
    if (!reply.integerAbsent)
        response.return_ = fakeInt(soap, reply.integer);
    return SOAP_OK;
}

ns2__UserRec *fakeUserRec(struct soap *soap, const vq::UserRec &user)
{
    ns2__UserRec *rec = soap_new_ns2__UserRec(soap);
    rec->addrCity = fakeText(soap, user.addrCity);
    rec->addrPostCode = fakeText(soap, user.addrPostCode);
    rec->addrStreetName = fakeText(soap, user.addrStreetName);
    rec->addrStreetNum = fakeText(soap, user.addrStreetNum);
    rec->admId = fakeInt(soap, user.admId);
    rec->created = fakeText(soap, user.created);
    rec->dic = fakeText(soap, user.dic);
    rec->ico = fakeText(soap, user.ico);
    rec->id = fakeInt(soap, user.id);
    rec->login2 = fakeText(soap, user.login2);
    rec->name = fakeText(soap, user.name);
    rec->online = static_cast<bool *>(soap_malloc(soap, sizeof(bool)));
    *rec->online = user.online;
    rec->phone = fakeText(soap, user.phone);
    rec->surName = fakeText(soap, user.surName);
    rec->userName = fakeText(soap, user.userName);
    rec->userRole = fakeText(soap, user.userRole);
    return rec;
}

ns2__GroupRec *fakeGroupRec(struct soap *soap, const vq::GroupRec &group)
{
    ns2__GroupRec *rec = soap_new_ns2__GroupRec(soap);
    rec->admId = fakeInt(soap, group.admId);
    rec->bossId = fakeInt(soap, group.bossId);
    rec->bossLogin2 = fakeText(soap, group.bossLogin2);
    rec->bossName = fakeText(soap, group.bossName);
    rec->classNo = fakeInt(soap, group.classNo);
    rec->created = fakeText(soap, group.created);
    rec->description = fakeText(soap, group.description);
    rec->groupName = fakeText(soap, group.groupName);
    rec->id = fakeInt(soap, group.id);
    rec->membCt = fakeInt(soap, group.membCt);
    return rec;
}

ns2__NoteRec *fakeNoteRec(struct soap *soap, const vq::NoteRec &note)
{
    ns2__NoteRec *rec = soap_new_ns2__NoteRec(soap);
    rec->created = fakeText(soap, note.created);
    rec->id = fakeInt(soap, note.id);
    rec->login2 = fakeText(soap, note.login2);
    rec->modified = fakeText(soap, note.modified);
    rec->name = fakeText(soap, note.name);
    rec->pageId = fakeInt(soap, note.pageId);
    rec->pageOrd = fakeInt(soap, 1);
    rec->posX = fakeInt(soap, note.posX);
    rec->posY = fakeInt(soap, note.posY);
    rec->prevImg = fakeText(soap, note.prevImg);
    rec->resource = fakeText(soap, note.resource);
    rec->src = fakeText(soap, note.src);
    rec->styles = fakeText(soap, note.styles);
    rec->type = fakeText(soap, note.type);
    rec->userId = fakeInt(soap, note.userId);
    rec->userName = fakeText(soap, note.userName);
    return rec;
}

ns2__ObriBlockRec *fakeBlockRec(struct soap *soap, const vq::ObriBlockRec &block)
{
    ns2__ObriBlockRec *rec = soap_new_ns2__ObriBlockRec(soap);
    rec->authUserName = fakeText(soap, block.authUserName);
    rec->groupId = fakeInt(soap, block.groupId);
    rec->id = fakeInt(soap, block.id);
    rec->region = fakeText(soap, block.region);
    rec->resource = fakeText(soap, block.resource);
    rec->syncId = soap_new_std__string(soap);
    *rec->syncId = block.syncId.toStdString();
    rec->teacherLogin2 = fakeText(soap, block.teacherLogin2);
    rec->teacherName = fakeText(soap, block.teacherName);
    return rec;
}

ns2__GenericRetCode *fakeRetCode(struct soap *soap, const vq::GenericResult &result, bool withInteger)
{
    ns2__GenericRetCode *rec = soap_new_ns2__GenericRetCode(soap);
    if (!result.actualTime.isEmpty())
        rec->actualTime = fakeText(soap, result.actualTime);
    if (withInteger)
        rec->integer = fakeInt(soap, result.code);
    if (!result.str.isEmpty())
        rec->str = fakeText(soap, result.str);
    for (const QString &entry : result.strArr)
        rec->strArr.push_back(entry.toStdString());
    for (const vq::UserRec &user : result.users)
        rec->userRec.push_back(fakeUserRec(soap, user));
    for (const vq::GroupRec &group : result.groups)
        rec->groupRec.push_back(fakeGroupRec(soap, group));
    for (const vq::NoteRec &note : result.notes)
        rec->noteRec.push_back(fakeNoteRec(soap, note));
    for (const vq::ObriBlockRec &block : result.blocks)
        rec->obriBlockRec.push_back(fakeBlockRec(soap, block));
    return rec;
}

} // namespace

#define FAKE_WS_TEXT_OPERATION(op)                                                             \
    int FolvexWSSoap11BindingService::op(_ns3__##op *, _ns3__##op##Response &response)        \
    {                                                                                          \
        return fakeTextAnswer(soap, response);                                                 \
    }
#define FAKE_WS_INT_OPERATION(op)                                                              \
    int FolvexWSSoap11BindingService::op(_ns3__##op *, _ns3__##op##Response &response)        \
    {                                                                                          \
        return fakeIntAnswer(soap, response);                                                  \
    }

FAKE_WS_TEXT_OPERATION(echo)
FAKE_WS_TEXT_OPERATION(getTime)
FAKE_WS_TEXT_OPERATION(login2)
FAKE_WS_TEXT_OPERATION(loginStudent)
FAKE_WS_TEXT_OPERATION(getTitleList)
FAKE_WS_INT_OPERATION(logout)
FAKE_WS_INT_OPERATION(createAccount)
FAKE_WS_INT_OPERATION(changePasswd)
FAKE_WS_INT_OPERATION(updateAccount)
FAKE_WS_INT_OPERATION(createNote)
FAKE_WS_INT_OPERATION(createQN)
FAKE_WS_INT_OPERATION(logVQVer)
FAKE_WS_INT_OPERATION(createRecogData)
FAKE_WS_INT_OPERATION(isQNCreated)
FAKE_WS_INT_OPERATION(setUserPref)
FAKE_WS_INT_OPERATION(pubTest)

int FolvexWSSoap11BindingService::genericRequest(_ns3__genericRequest *, _ns3__genericRequestResponse &response)
{
    const FakeReply &reply = fakeReplyOf(soap);
    if (reply.kind == FakeReply::Fault)
        return fakeFault(soap, reply);
    for (int i = 0; i < reply.records.size(); ++i)
        response.return_.push_back(fakeRetCode(soap, reply.records.at(i), !reply.recordsWithoutInteger.contains(i)));
    return SOAP_OK;
}

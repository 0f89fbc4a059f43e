// The web service's messages for soapcpp2 (-j -L -x -w): the proxy class
// FolvexWSSoap11BindingProxy and, for the tests' stand-in server, the service
// class of the same run. Document/literal, every element qualified; the
// namespace table keeps this order: envelope, encoding, xsi, xsd, ns2, ns3,
// ns1. Only the operations the program calls are declared.

//gsoap ns2 schema namespace: http://records.ws.folvex.cz/xsd
//gsoap ns2 schema elementForm: qualified
//gsoap ns2 schema attributeForm: unqualified

//gsoap ns1 service name: FolvexWSSoap11Binding
//gsoap ns1 service type: FolvexWSPortType
//gsoap ns1 service namespace: http://ws.folvex.cz
//gsoap ns1 service transport: http://schemas.xmlsoap.org/soap/http
//gsoap ns1 service protocol: SOAP1.2
//gsoap ns1 service style: document
//gsoap ns1 service encoding: literal

//gsoap ns3 schema namespace: http://ws.folvex.cz/xsd
//gsoap ns3 schema elementForm: qualified
//gsoap ns3 schema attributeForm: unqualified

#import "soap12.h"
#import "stlvector.h"
#include <string>

class xsd__base64Binary
{
public:
    unsigned char *__ptr;
    int __size;
    struct soap *soap;
};

class ns2__UserRec
{
public:
    std::string *addrCity 0;
    std::string *addrPostCode 0;
    std::string *addrStreetName 0;
    std::string *addrStreetNum 0;
    int *admId 0;
    std::string *created 0;
    std::string *dic 0;
    std::string *ico 0;
    int *id 0;
    std::string *login2 0;
    std::string *name 0;
    bool *online 0;
    std::string *phone 0;
    std::string *surName 0;
    std::string *userName 0;
    std::string *userRole 0;
    struct soap *soap;
};

class ns2__GroupRec
{
public:
    int *admId 0;
    int *bossId 0;
    std::string *bossLogin2 0;
    std::string *bossName 0;
    int *classNo 0;
    std::string *created 0;
    std::string *description 0;
    std::string *groupName 0;
    int *id 0;
    int *membCt 0;
    struct soap *soap;
};

class ns2__NoteRec
{
public:
    std::string *created 0;
    int *id 0;
    std::string *login2 0;
    std::string *modified 0;
    std::string *name 0;
    int *pageId 0;
    int *pageOrd 0;
    int *posX 0;
    int *posY 0;
    std::string *prevImg 0;
    std::string *resource 0;
    std::string *src 0;
    std::string *styles 0;
    xsd__base64Binary *syncId 0;
    std::string *type 0;
    int *userId 0;
    std::string *userName 0;
    struct soap *soap;
};

class ns2__PubTestRec
{
public:
    int *authId 0;
    std::string *created 0;
    int *groupId 0;
    int *id 0;
    std::string *name 0;
    int *pageOrd 0;
    std::string *recType 0;
    int *resCount 0;
    std::string *rightResults 0;
    std::string *titleResource 0;
    std::string *validFrom 0;
    std::string *validTo 0;
    struct soap *soap;
};

class ns2__PubTestResRec
{
public:
    std::string *created 0;
    int *id 0;
    std::string *results 0;
    int *testId 0;
    std::string *url 0;
    int *userId 0;
    struct soap *soap;
};

class ns2__ObriBlockRec
{
public:
    std::string *authUserName 0;
    int *groupId 0;
    int *id 0;
    std::string *region 0;
    std::string *resource 0;
    std::string *syncId 0;
    std::string *teacherLogin2 0;
    std::string *teacherName 0;
    struct soap *soap;
};

class ns2__GenericRetCode
{
public:
    std::string *actualTime 0;
    std::vector<ns2__GroupRec *> groupRec 0;
    int *integer 0;
    std::vector<ns2__ObriBlockRec *> obriBlockRec 0;
    std::vector<ns2__NoteRec *> noteRec 0;
    std::vector<ns2__PubTestRec *> pubTestRec 0;
    std::vector<ns2__PubTestResRec *> pubTestResRec 0;
    std::string *str 0;
    std::vector<std::string> strArr 0;
    std::vector<ns2__UserRec *> userRec 0;
    struct soap *soap;
};

class ns3__Exception
{
public:
    std::string *Message 0;
    struct soap *soap;
};

class _ns3__FolvexWSException
{
public:
    ns3__Exception *FolvexWSException 0;
    struct soap *soap;
};

struct SOAP_ENV__Detail
{
    _ns3__FolvexWSException *ns3__FolvexWSException 0;
    int __type;
    void *fault;
    _XML __any;
};

// ---- messages

class _ns3__echo { public: std::string *say 0; struct soap *soap; };
class _ns3__echoResponse { public: std::string *return_ 0; struct soap *soap; };

class _ns3__getTime { public: struct soap *soap; };
class _ns3__getTimeResponse { public: std::string *return_ 0; struct soap *soap; };

class _ns3__login2
{
public:
    std::string *hash 0;
    std::string *userName 0;
    std::string *lastLoginTime 0;
    std::string *hgbuildno 0;
    struct soap *soap;
};
class _ns3__login2Response { public: std::string *return_ 0; struct soap *soap; };

class _ns3__getTitleList
{
public:
    std::string *hash 0;
    std::string *userName 0;
    struct soap *soap;
};
class _ns3__getTitleListResponse { public: std::string *return_ 0; struct soap *soap; };

class _ns3__loginStudent
{
public:
    std::string *hash 0;
    std::string *userName 0;
    std::string *lastLoginTime 0;
    std::string *hgbuildno 0;
    struct soap *soap;
};
class _ns3__loginStudentResponse { public: std::string *return_ 0; struct soap *soap; };

class _ns3__logout
{
public:
    std::string *hash 0;
    std::string *userName 0;
    struct soap *soap;
};
class _ns3__logoutResponse { public: int *return_ 0; struct soap *soap; };

class _ns3__createAccount
{
public:
    std::string *hash 0;
    std::string *userName 0;
    std::string *adminUserName 0;
    std::string *passwd 0;
    std::string *name 0;
    std::string *surname 0;
    std::string *role 0;
    std::string *ico 0;
    std::string *dic 0;
    std::string *phone 0;
    std::string *addrStreetName 0;
    std::string *addrStreetNum 0;
    std::string *addrCity 0;
    std::string *addrPostCode 0;
    struct soap *soap;
};
class _ns3__createAccountResponse { public: int *return_ 0; struct soap *soap; };

class _ns3__updateAccount
{
public:
    std::string *hash 0;
    std::string *userName 0;
    std::string *name 0;
    std::string *surname 0;
    std::string *phone 0;
    std::string *addrStreetName 0;
    std::string *addrStreetNum 0;
    std::string *addrCity 0;
    std::string *addrPostCode 0;
    std::string *ico 0;
    std::string *dic 0;
    struct soap *soap;
};
class _ns3__updateAccountResponse { public: int *return_ 0; struct soap *soap; };

class _ns3__changePasswd
{
public:
    std::string *hash 0;
    std::string *userName 0;
    std::string *oldPasswd 0;
    std::string *newPasswd 0;
    struct soap *soap;
};
class _ns3__changePasswdResponse { public: int *return_ 0; struct soap *soap; };

class _ns3__setUserPref
{
public:
    std::string *hash 0;
    std::string *userName 0;
    std::string *keyword 0;
    std::string *value 0;
    struct soap *soap;
};
class _ns3__setUserPrefResponse { public: int *return_ 0; struct soap *soap; };

class _ns3__logVQVer
{
public:
    std::string *hash 0;
    std::string *userName 0;
    std::string *hgbuildno 0;
    std::string *type 0;
    struct soap *soap;
};
class _ns3__logVQVerResponse { public: int *return_ 0; struct soap *soap; };

class _ns3__pubTest
{
public:
    std::string *hash 0;
    std::string *userName 0;
    int *groupId 0;
    std::string *titleResource 0;
    int *pageOrd 0;
    std::string *rightResults 0;
    std::string *testName 0;
    std::string *validFrom 0;
    std::string *validTo 0;
    std::string *testDesc 0;
    std::string *urlDesc 0;
    int *pageId 0;
    std::string *pageSyncId 0;
    struct soap *soap;
};
class _ns3__pubTestResponse { public: int *return_ 0; struct soap *soap; };

class _ns3__createNote
{
public:
    std::string *hash 0;
    std::string *userName 0;
    std::string *titleResource 0;
    int *pageOrd 0;
    std::string *type 0;
    std::string *src 0;
    std::string *styles 0;
    std::string *name 0;
    int *posX 0;
    int *posY 0;
    int *pageId 0;
    std::string *pageSyncId 0;
    std::string *prevImg 0;
    struct soap *soap;
};
class _ns3__createNoteResponse { public: int *return_ 0; struct soap *soap; };

class _ns3__createRecogData
{
public:
    std::string *hash 0;
    std::string *userName 0;
    std::string *titleResource 0;
    int *pageId 0;
    std::string *pageSyncId 0;
    int *pageOrd 0;
    std::string *url 0;
    std::string *encData 0;
    std::string *displayPageOrd 0;
    struct soap *soap;
};
class _ns3__createRecogDataResponse { public: int *return_ 0; struct soap *soap; };

class _ns3__isQNCreated
{
public:
    std::string *hash 0;
    std::string *userName 0;
    int *qnId 0;
    struct soap *soap;
};
class _ns3__isQNCreatedResponse { public: int *return_ 0; struct soap *soap; };

class _ns3__createQN
{
public:
    std::string *hash 0;
    std::string *userName 0;
    int *qnId 0;
    std::string *encData 0;
    struct soap *soap;
};
class _ns3__createQNResponse { public: int *return_ 0; struct soap *soap; };

class _ns3__genericRequest
{
public:
    std::string *hash 0;
    std::string *userName 0;
    std::vector<std::string> messageNames 0;
    std::string *adminUserName 0;
    std::string *newAdminUserName 0;
    std::string *bossUserName 0;
    std::string *memberUserName 0;
    std::string *studentUserName 0;
    std::string *say 0;
    std::string *passwd 0;
    std::string *oldPasswd 0;
    std::string *newPasswd 0;
    std::string *name 0;
    std::string *surname 0;
    std::string *role 0;
    std::string *ico 0;
    std::string *dic 0;
    std::string *phone 0;
    std::string *addrStreetName 0;
    std::string *addrStreetNum 0;
    std::string *addrCity 0;
    std::string *addrPostCode 0;
    std::string *path 0;
    std::string *lastLoginTime 0;
    int *groupId 0;
    std::string *groupName 0;
    std::string *groupDesc 0;
    int *classNo 0;
    std::string *filter 0;
    std::string *company 0;
    std::string *hgbuildno 0;
    std::string *url 0;
    std::string *type 0;
    std::string *excName 0;
    std::string *namePattern 0;
    std::string *sharedUser 0;
    int *firstRec 0;
    int *lastRec 0;
    std::string *titleResource 0;
    int *pageOrd 0;
    std::string *validFrom 0;
    std::string *validTo 0;
    std::string *validFor 0;
    int *testId 0;
    std::string *testName 0;
    int *icId 0;
    std::string *icName 0;
    std::string *results 0;
    std::string *rightResults 0;
    std::string *resVer 0;
    std::string *src 0;
    int *qnId 0;
    std::string *encData 0;
    std::string *keyword 0;
    std::vector<std::string> pathList 0;
    struct soap *soap;
};
class _ns3__genericRequestResponse
{
public:
    std::vector<ns2__GenericRetCode *> return_ 0;
    struct soap *soap;
};

// ---- operations, in the service's order

//gsoap ns1 service method-protocol: echo SOAP
//gsoap ns1 service method-style: echo document
//gsoap ns1 service method-encoding: echo literal
//gsoap ns1 service method-action: echo urn:echo
int __ns1__echo(_ns3__echo *ns3__echo, _ns3__echoResponse &ns3__echoResponse);

//gsoap ns1 service method-action: logout urn:logout
int __ns1__logout(_ns3__logout *ns3__logout, _ns3__logoutResponse &ns3__logoutResponse);

//gsoap ns1 service method-action: loginStudent urn:loginStudent
int __ns1__loginStudent(_ns3__loginStudent *ns3__loginStudent, _ns3__loginStudentResponse &ns3__loginStudentResponse);

//gsoap ns1 service method-action: createAccount urn:createAccount
int __ns1__createAccount(_ns3__createAccount *ns3__createAccount, _ns3__createAccountResponse &ns3__createAccountResponse);

//gsoap ns1 service method-action: changePasswd urn:changePasswd
int __ns1__changePasswd(_ns3__changePasswd *ns3__changePasswd, _ns3__changePasswdResponse &ns3__changePasswdResponse);

//gsoap ns1 service method-action: genericRequest urn:genericRequest
int __ns1__genericRequest(_ns3__genericRequest *ns3__genericRequest, _ns3__genericRequestResponse &ns3__genericRequestResponse);

//gsoap ns1 service method-action: login2 urn:login2
int __ns1__login2(_ns3__login2 *ns3__login2, _ns3__login2Response &ns3__login2Response);

//gsoap ns1 service method-action: updateAccount urn:updateAccount
int __ns1__updateAccount(_ns3__updateAccount *ns3__updateAccount, _ns3__updateAccountResponse &ns3__updateAccountResponse);

//gsoap ns1 service method-action: createNote urn:createNote
int __ns1__createNote(_ns3__createNote *ns3__createNote, _ns3__createNoteResponse &ns3__createNoteResponse);

//gsoap ns1 service method-action: createQN urn:createQN
int __ns1__createQN(_ns3__createQN *ns3__createQN, _ns3__createQNResponse &ns3__createQNResponse);

//gsoap ns1 service method-action: logVQVer urn:logVQVer
int __ns1__logVQVer(_ns3__logVQVer *ns3__logVQVer, _ns3__logVQVerResponse &ns3__logVQVerResponse);

//gsoap ns1 service method-action: createRecogData urn:createRecogData
int __ns1__createRecogData(_ns3__createRecogData *ns3__createRecogData, _ns3__createRecogDataResponse &ns3__createRecogDataResponse);

//gsoap ns1 service method-action: isQNCreated urn:isQNCreated
int __ns1__isQNCreated(_ns3__isQNCreated *ns3__isQNCreated, _ns3__isQNCreatedResponse &ns3__isQNCreatedResponse);

//gsoap ns1 service method-action: setUserPref urn:setUserPref
int __ns1__setUserPref(_ns3__setUserPref *ns3__setUserPref, _ns3__setUserPrefResponse &ns3__setUserPrefResponse);

//gsoap ns1 service method-action: pubTest urn:pubTest
int __ns1__pubTest(_ns3__pubTest *ns3__pubTest, _ns3__pubTestResponse &ns3__pubTestResponse);

//gsoap ns1 service method-action: getTime urn:getTime
int __ns1__getTime(_ns3__getTime *ns3__getTime, _ns3__getTimeResponse &ns3__getTimeResponse);

//gsoap ns1 service method-action: getTitleList urn:getTitleList
int __ns1__getTitleList(_ns3__getTitleList *ns3__getTitleList, _ns3__getTitleListResponse &ns3__getTitleListResponse);

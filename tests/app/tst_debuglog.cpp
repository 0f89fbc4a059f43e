// The debug log: switched on by the INI file once per process, entries in
// their fixed form, secrets never written. The switch is read once per run,
// so each case runs a child process of this program in a folder of its own.

#include "app/DebugLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const char *const childSwitch = "--write-log";

// The child: two entries and a raw line; prints what debugLog answered.
int writeLogInChild()
{
    const bool first = vq::debugLog(QStringLiteral("first entry"));
    const bool second = vq::debugLog(QStringLiteral("GET http://srv/ws?login=eva&hash=8f3a9c&page=2"));
    vq::debugLogRaw(QStringLiteral("<ns1:password>tajne</ns1:password> passwd=tajne2"));
    QTextStream(stdout) << (first ? '1' : '0') << (second ? '1' : '0') << " [" << vq::debugLogFileName() << "]";
    return 0;
}

} // namespace

class TestDebugLog : public QObject
{
    Q_OBJECT

private slots:
    void switchAndPlace_data();
    void switchAndPlace();
    void redaction_data();
    void redaction();
};

void TestDebugLog::switchAndPlace_data()
{
    QTest::addColumn<QByteArray>("lines");   // "%1" stands for the case folder
    QTest::addColumn<QString>("logFile");     // relative to the case folder; "" when nothing is logged
    QTest::newRow("on, absolute name") << QByteArray("debug=1\ndebugFile=%1/logs/a.log\n") << "logs/a.log";
    QTest::newRow("on, relative name") << QByteArray("debug=1\ndebugFile=b.log\n") << "work/b.log";
    QTest::newRow("yes is off") << QByteArray("debug=yes\ndebugFile=%1/logs/a.log\n") << "";
    QTest::newRow("01 is off") << QByteArray("debug=01\ndebugFile=%1/logs/a.log\n") << "";
    QTest::newRow("missing is off") << QByteArray("debugFile=%1/logs/a.log\n") << "";
}

void TestDebugLog::switchAndPlace()
{
    QFETCH(QByteArray, lines);
    QFETCH(QString, logFile);
    QTemporaryDir box;
    QVERIFY(box.isValid());
    const QDir dir(box.path());
    QVERIFY(dir.mkpath(QStringLiteral("work")) && dir.mkpath(QStringLiteral("logs")));
    QFile ini(dir.filePath(QStringLiteral("vq.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[vqcfg]\n" + QByteArray(lines).replace("%1", QFile::encodeName(box.path())));
    ini.close();

    QProcess child;
    child.setWorkingDirectory(dir.filePath(QStringLiteral("work")));
    child.start(QCoreApplication::applicationFilePath(), {QLatin1String(childSwitch)});
    QVERIFY2(child.waitForFinished(120000), "the child did not end within 120 s");
    const QString said = QString::fromLocal8Bit(child.readAllStandardOutput());

    if (logFile.isEmpty()) {
        QCOMPARE(said, QStringLiteral("00 []"));
        QVERIFY(QDir(dir.filePath(QStringLiteral("logs"))).isEmpty());
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("work/b.log"))));
        return;
    }
    QVERIFY2(said.startsWith(QLatin1String("11 [")), qPrintable(said));
    const QString path = dir.filePath(logFile);
    QFile log(path);
    QVERIFY2(log.open(QIODevice::ReadOnly), qPrintable(path));
    const QString text = QString::fromUtf8(log.readAll());
    const QString header = QStringLiteral("\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d  Build 6700 GA 2023-02-01 player\n");
    const QRegularExpression form(QStringLiteral("^\n") + header + QStringLiteral("first entry\n\n") + header
                                  + QStringLiteral("GET http://srv/ws\\?login=eva&hash=\\*\\*\\*&page=2\n"
                                                   "<ns1:password>\\*\\*\\*</ns1:password> passwd=\\*\\*\\*\n$"));
    QVERIFY2(form.match(text).hasMatch(), qPrintable(text));
    QVERIFY(!text.contains(QLatin1String("8f3a9c")));
    QVERIFY(!text.contains(QLatin1String("tajne")));
    // Entries tell what the user did: only the owner may read them.
    QCOMPARE(QFileInfo(path).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther
                                              | QFileDevice::WriteGroup | QFileDevice::WriteOther),
             QFileDevice::Permissions());
}

void TestDebugLog::redaction_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("logged");
    QTest::newRow("URL token") << "http://s/a?x=1&hash=abc&y=2" << "http://s/a?x=1&hash=***&y=2";
    QTest::newRow("token first") << "http://s/a?hash=abc" << "http://s/a?hash=***";
    QTest::newRow("empty token") << "a?hash=&b=1" << "a?hash=***&b=1";
    QTest::newRow("capital key") << "a?HASH=abc" << "a?HASH=***";
    QTest::newRow("other key ending in hash") << "a?filehash=abc" << "a?filehash=abc";
    QTest::newRow("password pair") << "login=eva password=tajne next\nline two"
                                   << "login=eva password=***\nline two";
    QTest::newRow("passwd with blanks") << "passwd = tajne; x=1" << "passwd = ***";
    QTest::newRow("longer name") << "proxyPassword=abc&x=1" << "proxyPassword=***";
    QTest::newRow("quoted attribute") << "<user password=\"a b\" x=\"1\"/>" << "<user password=*** x=\"1\"/>";
    QTest::newRow("element") << "<login>eva</login><password>tajne</password>"
                             << "<login>eva</login><password>***</password>";
    QTest::newRow("prefixed element") << "<ns:newPasswd xsi:type=\"s\">a&amp;b</ns:newPasswd>"
                                      << "<ns:newPasswd xsi:type=\"s\">***</ns:newPasswd>";
    QTest::newRow("address password") << "Launch failed (xdg-open https://eva:ta.jne@s/a?x=1)"
                                      << "Launch failed (xdg-open https://eva:***@s/a?x=1)";
    QTest::newRow("address user only") << "http://eva@s/a" << "http://eva@s/a";
    QTest::newRow("address port") << "http://s:8080/a@b" << "http://s:8080/a@b";
    QTest::newRow("JSON token") << "{\"login\":\"eva\",\"hash\":\"8F3A9C\"}" << "{\"login\":\"eva\",\"hash\":***}";
    QTest::newRow("JSON token with blanks") << "{\"hash\" : \"8F3A9C\", \"x\": 1}" << "{\"hash\" : ***, \"x\": 1}";
    QTest::newRow("encoded token") << "next=https%3A%2F%2Fs%2Fvq%3Fx%3D1%26hash%3D8F3A9C%26page%3D2"
                                   << "next=https%3A%2F%2Fs%2Fvq%3Fx%3D1%26hash%3D***%26page%3D2";
    QTest::newRow("encoded token first, lower case") << "a?u=s%3fhash%3d8f3a9c" << "a?u=s%3fhash%3d***";
    QTest::newRow("encoded token at the end") << "go to s/vq?hash%3D8F3A9C" << "go to s/vq?hash%3D***";
    QTest::newRow("encoded key ending in hash") << "a%26filehash%3Dabc" << "a%26filehash%3Dabc";
    QTest::newRow("passwd with colon") << "passwd: tajne heslo" << "passwd: ***";
    QTest::newRow("JSON password") << "{\"passwd\": \"ta jne\"}" << "{\"passwd\": ***}";
    QTest::newRow("colon without blank") << "proxy_password:tajne;x" << "proxy_password:***";
    // A bare value runs to the end of its line, whatever it holds.
    QTest::newRow("value with a semicolon") << "passwd=ta;jne" << "passwd=***";
    QTest::newRow("value with a comma") << "password: ta,jne" << "password: ***";
    QTest::newRow("value with a hash mark") << "pwd=ta#jne" << "pwd=***";
    QTest::newRow("value with an ampersand") << "proxyPasswd=ta&jne" << "proxyPasswd=***";
    QTest::newRow("value with a less-than") << "passwd: ta<jne>" << "passwd: ***";
    QTest::newRow("value with quotes") << "passwd=ta\"j'ne" << "passwd=***";
    QTest::newRow("value ends with its line") << "passwd: ta jne\r\nlogin: eva" << "passwd: ***\r\nlogin: eva";
    QTest::newRow("settings line quoted with escapes") << "proxyPasswd=\"ta;j \\\"ne\\\"\"\nproxyUser=eva"
                                                       << "proxyPasswd=***\nproxyUser=eva";
    // In an address's query a value ends at the next "&" or "#", also when
    // the address is shown decoded, blanks and all.
    QTest::newRow("query value shown decoded") << "http://s/a?passwd=tajne heslo&x=1#k"
                                               << "http://s/a?passwd=***&x=1#k";
    QTest::newRow("query in HTML") << "<a href=\"s/vq?login=eva&amp;hash=8F3A&amp;page=2\">"
                                   << "<a href=\"s/vq?login=eva&amp;hash=***&amp;page=2\">";
    QTest::newRow("encoded twice") << "u=s%253Fx%253D1%2526hash%253D8F3A%2526page%253D2"
                                   << "u=s%253Fx%253D1%2526hash%253D***%2526page%253D2";
    // JSON as the program sends, receives and passes on.
    QTest::newRow("JSON value with escaped quotes") << "{\"passwd\":\"ta \\\"j\\\\\\\" ne\",\"login\":\"eva\"}"
                                                    << "{\"passwd\":***,\"login\":\"eva\"}";
    QTest::newRow("JSON array") << "{\"hash\": [\"8F3A\", \"9C]\"], \"x\": 1}" << "{\"hash\": ***, \"x\": 1}";
    QTest::newRow("JSON object") << "{\"passwd\":{\"old\":\"a}\",\"new\":[\"b\",[1]]},\"x\":1}"
                                 << "{\"passwd\":***,\"x\":1}";
    QTest::newRow("JSON inside a JSON string")
        << "{\"body\":\"{\\\"hash\\\":\\\"8F\\\\\\\"3A\\\",\\\"x\\\":1}\"}"
        << "{\"body\":\"{\\\"hash\\\":***,\\\"x\\\":1}\"}";
    QTest::newRow("JSON with single quotes") << "{'passwd': 'ta j\\'ne', 'x': 1}" << "{'passwd': ***, 'x': 1}";
    QTest::newRow("HTML-escaped JSON") << "data-v=\"{&quot;hash&quot;:&quot;8F3A&quot;,&quot;x&quot;:1}\""
                                       << "data-v=\"{&quot;hash&quot;:***,&quot;x&quot;:1}\"";
    QTest::newRow("HTML-escaped JSON with an escaped quote")
        << "{&quot;passwd&quot;: &quot;ta\\&quot;, jne&quot;, &quot;x&quot;: 1}"
        << "{&quot;passwd&quot;: ***, &quot;x&quot;: 1}";
    QTest::newRow("JSON escaped as numeric entities") << "{&#34;hash&#34;:&#34;8F 3A&#34;}"
                                                      << "{&#34;hash&#34;:***}";
    QTest::newRow("unterminated JSON value") << "{\"passwd\":\"ta jne" << "{\"passwd\":***";
    // SOAP: the day's token and the passwords as elements.
    QTest::newRow("token element") << "<hash>8F3A9C</hash><login>eva</login>" << "<hash>***</hash><login>eva</login>";
    QTest::newRow("prefixed token element") << "<ns1:hash xsi:type=\"xsd:string\">8F 3A;9C</ns1:hash>"
                                            << "<ns1:hash xsi:type=\"xsd:string\">***</ns1:hash>";
    QTest::newRow("token element in CDATA") << "<ns1:hash><![CDATA[8F<3A]]></ns1:hash>" << "<ns1:hash>***</ns1:hash>";
    QTest::newRow("empty token element") << "<ns1:hash/><ns1:login>eva</ns1:login>"
                                         << "<ns1:hash/><ns1:login>eva</ns1:login>";
    QTest::newRow("other element ending in hash") << "<filehash>abc</filehash>" << "<filehash>abc</filehash>";
    QTest::newRow("request holding passwords")
        << "<ns3:changePasswd>\n<ns3:hash>8F3A</ns3:hash>\n<ns3:login>eva</ns3:login>\n"
           "<ns3:oldPasswd>ta jne</ns3:oldPasswd>\n<ns3:newPasswd>no&lt;ve</ns3:newPasswd>\n</ns3:changePasswd>"
        << "<ns3:changePasswd>\n<ns3:hash>***</ns3:hash>\n<ns3:login>eva</ns3:login>\n"
           "<ns3:oldPasswd>***</ns3:oldPasswd>\n<ns3:newPasswd>***</ns3:newPasswd>\n</ns3:changePasswd>";
    QTest::newRow("HTML-escaped element") << "<pre>&lt;ns1:hash&gt;8F3A&lt;/ns1:hash&gt;</pre>"
                                          << "<pre>&lt;ns1:hash&gt;***&lt;/ns1:hash&gt;</pre>";
    QTest::newRow("unclosed element") << "<ns1:passwd>ta jne" << "<ns1:passwd>***";
    // An encoded value ends only at a separator of its own level (or of one
    // outside it): an "&" or "#" of the value itself is encoded once more.
    QTest::newRow("encoded value holding an ampersand") << "u=s%3Fpasswd%3Dab%2526cdefgh%26x%3D1"
                                                        << "u=s%3Fpasswd%3D***%26x%3D1";
    QTest::newRow("encoded value holding a hash mark") << "u=s%3Fhash%3Dab%2523cd%26x%3D1"
                                                       << "u=s%3Fhash%3D***%26x%3D1";
    QTest::newRow("encoded twice, value holding an ampersand")
        << "u=s%253Fpasswd%253Dab%252526cd%2526x%253D1" << "u=s%253Fpasswd%253D***%2526x%253D1";
    QTest::newRow("encoded three times, value holding a hash mark")
        << "u=s%25253Fhash%25253Dab%25252523cd%252526x%25253D1" << "u=s%25253Fhash%25253D***%252526x%25253D1";
    QTest::newRow("encoded twice, ended by the outer address") << "u=s%253Fpasswd%253Dab%26x%3D1"
                                                               << "u=s%253Fpasswd%253D***%26x%3D1";
    QTest::newRow("encoded after another encoded mark") << "u=s%2Fpasswd%3Dab%26x%3D1" << "u=s%2Fpasswd%3D***%26x%3D1";
    QTest::newRow("encoded ordinary pair") << "u=s%3Flogin%3Deva%26page%3D2" << "u=s%3Flogin%3Deva%26page%3D2";
    // An element named as a secret hides everything inside it.
    QTest::newRow("element holding a value element") << "<password><value>tajne</value></password><login>eva</login>"
                                                     << "<password>***</password><login>eva</login>";
    QTest::newRow("password holding a hash and a value")
        << "<password><hash>8F3A</hash><value>tajne</value></password><login>eva</login>"
        << "<password>***</password><login>eva</login>";
    QTest::newRow("namespaced passwd holding a secret field")
        << "<ns2:passwd><ns2:pwd>ta</ns2:pwd><ns2:note>jne</ns2:note></ns2:passwd>" << "<ns2:passwd>***</ns2:passwd>";
    QTest::newRow("token element holding a string element") << "<ns:hash><string>8F3A</string></ns:hash>"
                                                            << "<ns:hash>***</ns:hash>";
    QTest::newRow("HTML-escaped element holding one")
        << "&lt;passwd&gt;&lt;v&gt;tajne&lt;/v&gt;&lt;/passwd&gt;" << "&lt;passwd&gt;***&lt;/passwd&gt;";
    QTest::newRow("element holding one of its own name")
        << "<passwd><passwd>ta</passwd>jne</passwd><login>eva</login>" << "<passwd>***</passwd><login>eva</login>";
    QTest::newRow("request with text beside its fields") << "<changePasswd>tajne<hash>8F</hash></changePasswd>"
                                                         << "<changePasswd>***</changePasswd>";
    QTest::newRow("request of fields without a secret") << "<ns:hash><login>eva</login><value>8F</value></ns:hash>"
                                                        << "<ns:hash>***</ns:hash>";
    QTest::newRow("element closing tag in CDATA") << "<passwd><![CDATA[ta</passwd>jne]]></passwd>"
                                                  << "<passwd>***</passwd>";
    // A quoted value ends at its real closing quote: doubled quotes, as SQL
    // writes them, stand inside.
    QTest::newRow("SQL value with a doubled quote") << "update users set passwd = 'it''s secret' where login = 'eva';"
                                                    << "update users set passwd = *** where login = 'eva';";
    QTest::newRow("SQL value of doubled quotes only") << "passwd = '''', login = 'eva'"
                                                      << "passwd = ***, login = 'eva'";
    QTest::newRow("empty SQL value") << "passwd = '', login = 'eva'" << "passwd = ***, login = 'eva'";
    QTest::newRow("doubled double quotes") << "password=\"a\"\"b c\" x=1" << "password=*** x=1";
    // The user part of an address ends at its last "@" before the host.
    QTest::newRow("address password with an at sign") << "https://eva:p@ss@host/a" << "https://eva:***@host/a";
    QTest::newRow("address password with at signs, no path") << "ftp://eva:p@s@s@host x@y"
                                                             << "ftp://eva:***@host x@y";
    QTest::newRow("address user with an at sign") << "https://eva@skola.cz:tajne@host/a"
                                                  << "https://eva@skola.cz:***@host/a";
    QTest::newRow("address with an at sign in the query") << "http://s:8080/a?x=a@b" << "http://s:8080/a?x=a@b";
    // Keys written with escapes.
    QTest::newRow("JSON key with an escaped letter") << "{\"pass\\u0077ord\":\"tajne\",\"x\":1}"
                                                     << "{\"pass\\u0077ord\":***,\"x\":1}";
    QTest::newRow("JSON key escaped whole") << "{\"\\u0068\\u0061\\u0073\\u0068\": \"8F3A\"}"
                                            << "{\"\\u0068\\u0061\\u0073\\u0068\": ***}";
    QTest::newRow("equals sign as an entity") << "password&#61;tajne heslo" << "password&#61;***";
    QTest::newRow("equals sign as a hexadecimal entity") << "a?x=1&amp;hash&#x3D;8F3A&amp;y=2"
                                                         << "a?x=1&amp;hash&#x3D;***&amp;y=2";
    QTest::newRow("equals sign as a named entity") << "passwd&equals;tajne" << "passwd&equals;***";
    QTest::newRow("colon as an entity in HTML-escaped JSON")
        << "{&quot;passwd&quot;&#58;&quot;ta jne&quot;,&quot;x&quot;:1}"
        << "{&quot;passwd&quot;&#58;***,&quot;x&quot;:1}";
    QTest::newRow("key letter as an entity") << "pass&#119;ord=tajne" << "pass&#119;ord=***";
    QTest::newRow("escaped ordinary key") << "{\"lo\\u0067in\":\"eva\"} x&#61;1" << "{\"lo\\u0067in\":\"eva\"} x&#61;1";
    QTest::newRow("plain text") << "no secrets here" << "no secrets here";
}

void TestDebugLog::redaction()
{
    QFETCH(QString, text);
    QFETCH(QString, logged);
    QCOMPARE(vq::redactSecrets(text), logged);
}

int main(int argc, char **argv)
{
    if (argc == 2 && qstrcmp(argv[1], childSwitch) == 0) {
        QCoreApplication app(argc, argv);
        return writeLogInChild();
    }
    QCoreApplication app(argc, argv);
    TestDebugLog test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_debuglog.moc"

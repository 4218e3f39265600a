#include "model/omoperationurlencode.h"

#include <QTextCodec>

omOperationUrlEncode::omOperationUrlEncode() : omOperation(-1, QString())
{
    type = Enums::MacroT_UrlEncode;
}

omOperationUrlEncode::omOperationUrlEncode(const omOperationUrlEncode &other)
    : omOperation(other), encoding(other.encoding), sourceFid(other.sourceFid),
      resultFid(other.resultFid)
{}

omOperationUrlEncode &omOperationUrlEncode::operator=(const omOperationUrlEncode &other)
{
    omOperation::operator=(other);
    encoding = other.encoding;
    sourceFid = other.sourceFid;
    resultFid = other.resultFid;
    return *this;
}

omOperationUrlEncode omOperationUrlEncode::Copy(const omOperationUrlEncode &source)
{
    return omOperationUrlEncode(source);
}

void omOperationUrlEncode::LoadJson(const QJsonObject &json)
{
    loadCommonJson(json, true);
    if (json.contains(QLatin1String("enc")))
        encoding = json.value(QLatin1String("enc")).toString().toUtf8();
    if (json.contains(QLatin1String("sfid")))
        sourceFid = json.value(QLatin1String("sfid")).toInt();
    if (json.contains(QLatin1String("rfid")))
        resultFid = json.value(QLatin1String("rfid")).toInt();
}

QJsonObject omOperationUrlEncode::ToJsonObject()
{
    QJsonObject json = commonJson(true);
    json.insert(QLatin1String("sfid"), sourceFid);
    json.insert(QLatin1String("rfid"), resultFid);
    json.insert(QLatin1String("enc"), QString::fromUtf8(encoding));
    return json;
}

QString omOperationUrlEncode::Encode(const QString &text, bool *ok) const
{
    QTextCodec *codec = encoding.isEmpty() ? nullptr : QTextCodec::codecForName(encoding);
    if (ok)
        *ok = codec != nullptr;
    if (!codec)
        return QString();
    return QString::fromLatin1(codec->fromUnicode(text).toPercentEncoding());
}

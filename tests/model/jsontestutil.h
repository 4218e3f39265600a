#pragma once

#include <QByteArray>
#include <QDebug>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

// Small helpers of the model tests that compare structure-file elements.
namespace JsonTestUtil {

// A JSON object from test text; malformed text is a fault of the test itself.
inline QJsonObject json(const QByteArray &text)
{
    QJsonParseError error;
    const QJsonObject object = QJsonDocument::fromJson(text, &error).object();
    if (error.error != QJsonParseError::NoError)
        qFatal("bad JSON in test: %s", text.constData());
    return object;
}

inline QByteArray readFile(const QString &name)
{
    QFile file(QStringLiteral(TIRN_TEST_DATA "/model/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Shows where two elements differ when a comparison fails.
inline bool sameJson(const QJsonObject &actual, const QJsonObject &expected)
{
    if (actual == expected)
        return true;
    qWarning().noquote() << "actual:  " << QJsonDocument(actual).toJson();
    qWarning().noquote() << "expected:" << QJsonDocument(expected).toJson();
    return false;
}

} // namespace JsonTestUtil

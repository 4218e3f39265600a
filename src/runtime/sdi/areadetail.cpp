#include "runtime/sdi/areadetail.h"

#include <QLineEdit>
#include <QTextBrowser>

areaDetail::areaDetail(windowHost *host, const omObject *object, QWidget *parent)
    : detailPanel(host, object, false, parent)
{
    setObjectName(QStringLiteral("areaDetail"));
    build({}, {}, objId);
}

QString areaDetail::GetFieldValue(int fieldId) const
{
    QWidget *control = findControl(fieldId);
    if (!control)
        return QString();
    const QString kind = QString::fromLatin1(control->metaObject()->className());
    if (kind == QLatin1String("QLineEdit"))
        return static_cast<QLineEdit *>(control)->text();
    if (auto *browser = qobject_cast<QTextBrowser *>(control))
        return browser->toPlainText();
    return QString();
}

void areaDetail::sendRequest(Enums::RCode code, const QByteArray &data)
{
    emit RequestData(code, data);
}

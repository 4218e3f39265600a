#include "standinengine.h"

#include "core/requestdispatcher.h"
#include "core/str.h"
#include "model/omform.h"
#include "model/omobject.h"
#include "standinmanager.h"

#include <QStringList>

standinEngine::standinEngine() : m_engine(&m_project, [this] { return m_project.Database(); }) {}

void standinEngine::Serve(standinManager *manager)
{
    manager->SetStructure(m_project.StructureText());
    manager->SetPageSize(m_project.PageSize());
    // The user may open every object and form of the project.
    QStringList ids;
    for (const omObject *object : m_project.Objects())
        ids << QString::number(object->id);
    for (const omForm *form : m_project.Forms())
        ids << QString::number(form->id);
    manager->SetAllowedForms(ids.join(QLatin1Char(',')));
    manager->SetHandler(this);
}

QList<standinAnswer> standinEngine::Answer(int code, const QByteArray &text)
{
    received.append({code, text});
    QList<standinAnswer> answers;
    // The record lock of an edit card is the server's own: granted, it comes in front of what
    // the engine answers for the rest of the batch.
    QByteArray served = text;
    QByteArray locks;
    if (grantLocks && code == Enums::RC_ReadModal) {
        QStringList rest;
        const QStringList requests = QString::fromUtf8(text).split(Str::Sep1(), Qt::SkipEmptyParts);
        for (const QString &request : requests) {
            if (request.split(Str::Sep2()).value(2) == QLatin1String("0"))
                locks += (Str::SepM() + QStringLiteral("0") + Str::Sep2() + Str::Sep1()).toUtf8();
            else
                rest << request;
        }
        served = rest.join(Str::Sep1()).toUtf8();
        if (rest.isEmpty()) {
            answers.append({code, locks});
            return answers;
        }
    }
    requestDispatcher::ServeWithEngine(&m_engine, Enums::RCode(code), served,
                                       [&answers, &locks, code](int answerCode,
                                                                const QByteArray &data, int) {
                                           answers.append({answerCode, answerCode == code
                                                                           ? locks + data
                                                                           : data});
                                       });
    return answers;
}

#include "standinengine.h"

#include "core/requestdispatcher.h"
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
    requestDispatcher::ServeWithEngine(&m_engine, Enums::RCode(code), text,
                                       [&answers](int answerCode, const QByteArray &data, int) {
                                           answers.append({answerCode, data});
                                       });
    return answers;
}

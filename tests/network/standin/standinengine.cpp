#include "standinengine.h"

#include "core/requestdispatcher.h"
#include "standinmanager.h"

standinEngine::standinEngine() : m_engine(&m_project, [this] { return m_project.Database(); }) {}

void standinEngine::Serve(standinManager *manager)
{
    manager->SetStructure(m_project.StructureText());
    manager->SetPageSize(m_project.PageSize());
    manager->SetHandler(this);
}

QList<standinAnswer> standinEngine::Answer(int code, const QByteArray &text)
{
    QList<standinAnswer> answers;
    requestDispatcher::ServeWithEngine(&m_engine, Enums::RCode(code), text,
                                       [&answers](int answerCode, const QByteArray &data, int) {
                                           answers.append({answerCode, data});
                                       });
    return answers;
}

#include "structure/dbimporter.h"

#include "formulas/usefulfunctions.h"
#include "model/omform.h"
#include "model/omobject.h"
#include "storage/db.h"
#include "storage/tirnzip.h"
#include "structure/olderformulanames.h"

#include <QDir>
#include <QDomDocument>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace {
const QString ImporterVersion = QStringLiteral("6.1");

int importerNumber(const QDomElement &element, const QString &name)
{
    return element.hasAttribute(name) ? element.attribute(name).toInt() : -1;
}
} // namespace

DBImporter::DBImporter(const QString &projectsRoot, QObject *parent)
    : QObject(parent), m_root(projectsRoot)
{}

DBImporter::~DBImporter()
{
    clear();
}

void DBImporter::clear()
{
    qDeleteAll(m_objects);
    qDeleteAll(m_forms);
    m_objects.clear();
    m_forms.clear();
    m_order.clear();
    m_constants.clear();
    m_nextId = 0;
}

QString DBImporter::path(const QString &folder) const
{
    return QDir(m_root).filePath(folder);
}

bool DBImporter::importXmlConvertToJson(const QString &folder, const projectInfo &info)
{
    clear();
    QDomDocument document;
    document.setContent(DB::GetStructText(path(folder)));
    const QDomElement root = document.documentElement();
    if (root.isNull())
        return false;
    if (root.attribute(QStringLiteral("ver")).toFloat() > ImporterVersion.toFloat())
        return false;

    const QDomElement objects = root.firstChildElement(QStringLiteral("OO"));
    if (!objects.isNull()) {
        if (!objects.hasAttribute(QStringLiteral("nid")) ||
            !objects.hasAttribute(QStringLiteral("seq")))
            return false;
        m_nextId = objects.attribute(QStringLiteral("nid")).toInt();
        QStringList parts =
            objects.attribute(QStringLiteral("seq")).split(QLatin1Char(','), Qt::SkipEmptyParts);
        parts.removeDuplicates();
        for (const QString &part : qAsConst(parts))
            m_order << part.toInt();
        for (QDomNode node = objects.firstChild(); !node.isNull(); node = node.nextSibling()) {
            auto *object = new omObject(-1, QString(), -1);
            object->Load(&node);
            m_objects << object;
        }
    }

    const QDomElement constants = root.firstChildElement(QStringLiteral("CC"));
    for (QDomNode node = constants.firstChild(); !node.isNull(); node = node.nextSibling()) {
        const QDomElement element = node.toElement();
        if (element.hasAttribute(QStringLiteral("n")))
            m_constants.insert(element.attribute(QStringLiteral("n")),
                               element.attribute(QStringLiteral("v")));
    }

    const QDomElement forms = root.firstChildElement(QStringLiteral("VF"));
    for (QDomNode node = forms.firstChild(); !node.isNull(); node = node.nextSibling()) {
        const QDomElement element = node.toElement();
        const int type = importerNumber(element, QStringLiteral("t"));
        const int id = importerNumber(element, QStringLiteral("id"));
        const int objectId = importerNumber(element, QStringLiteral("oid"));
        const QString name = element.attribute(QStringLiteral("n"));
        if (type == -1 || id == -1 || name.isEmpty())
            continue;
        if (omForm *form = omForm::createForm(Enums::FormType(type), id, name, objectId)) {
            form->Load(&node);
            m_forms << form;
        }
    }

    if (m_order.isEmpty()) {
        for (const omObject *object : qAsConst(m_objects)) {
            if (object->id != 0)
                m_order << object->id;
        }
        for (const omForm *form : qAsConst(m_forms))
            m_order << form->id;
    }
    return trySaveStructure(folder, info);
}

bool DBImporter::trySaveStructure(const QString &folder, const projectInfo &info)
{
    usefulFunctions *useful = usefulFunctions::s_pInstance;
    if (!useful)
        return false;
    QJsonObject top;
    useful->SetProjectInfo(&top, info);
    if (!m_constants.isEmpty()) {
        QJsonArray constants;
        for (auto it = m_constants.cbegin(); it != m_constants.cend(); ++it)
            constants.append(QJsonObject{{QStringLiteral("n"), it.key()},
                                         {QStringLiteral("v"), it.value()}});
        top.insert(QStringLiteral("CC"), constants);
    }
    QStringList order;
    for (int id : qAsConst(m_order))
        order << QString::number(id);
    QJsonObject objects{{QStringLiteral("nid"), m_nextId},
                        {QStringLiteral("seq"), order.join(QLatin1Char(','))}};

    // The system object 0 is the one element the navigation order leaves out.
    if (m_objects.size() + m_forms.size() != m_order.size() + 1)
        return false;
    QJsonArray list;
    // Older formulas call functions by names that no longer exist.
    const olderFormulaNames::Table &renames = olderFormulaNames::Shipped();
    for (omObject *object : qAsConst(m_objects)) {
        const QJsonObject json = object->ToJsonObject();
        if (json.isEmpty())
            return false;
        list.append(olderFormulaNames::RewriteElement(json, renames));
    }
    objects.insert(QStringLiteral("OL"), list);
    top.insert(QStringLiteral("OO"), objects);
    QJsonArray forms;
    for (omForm *form : qAsConst(m_forms)) {
        const QJsonObject json = form->ToJsonObject();
        if (json.isEmpty())
            return false;
        forms.append(olderFormulaNames::RewriteElement(json, renames));
    }
    top.insert(QStringLiteral("VF"), forms);
    return tirnZip::ZipFile(QDir(path(folder)).filePath(QStringLiteral("Tirn6_1.tst")),
                            QString::fromUtf8(QJsonDocument(top).toJson(QJsonDocument::Compact)));
}

bool DBImporter::processDotFolders(const QString &folder)
{
    const QDir project(QFileInfo(path(folder)).absoluteFilePath());
    const QStringList elements = project.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString &element : elements) {
        const QDir elementDir(project.filePath(element));
        const QString templates = elementDir.filePath(QStringLiteral(".template"));
        if (!QFileInfo(templates).isDir() || QFileInfo(templates).isSymLink())
            continue;
        QDir templateDir(templates);
        const QStringList entries =
            templateDir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        for (const QString &entry : entries) {
            const QString target = elementDir.filePath(entry);
            if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
                continue;
            QDir().rename(templateDir.filePath(entry), target);
        }
        if (templateDir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            project.rmdir(elementDir.filePath(QStringLiteral(".template")));
    }
    return true;
}

#include "storage/structurereader.h"

#include "core/translator.h"
#include "model/omform.h"
#include "model/omobject.h"
#include "model/omoperation.h"
#include "storage/db.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <utility>

namespace {
const QString CurrentVersion = QStringLiteral("6.1");

// Numbers may arrive as JSON numbers or as texts; anything else reads as 0.
int intOf(const QJsonValue &value)
{
    return value.toVariant().toInt();
}

QString textOf(const QJsonValue &value)
{
    return value.isString() ? value.toString() : QString();
}
} // namespace

structureReader::~structureReader()
{
    clear();
}

void structureReader::clear()
{
    qDeleteAll(m_objects);
    qDeleteAll(m_forms);
    qDeleteAll(m_macros);
    m_objects.clear();
    m_forms.clear();
    m_macros.clear();
    m_order.clear();
    m_macroOrder.clear();
    m_nextId = 0;
    m_nextMacroId = 0;
    m_constants.clear();
    m_info = projectInfo();
    m_version.clear();
    m_error.clear();
}

// A failed read hands over nothing but its error: what was read before the failure goes.
structureReader::Result structureReader::fail(const QString &error)
{
    const QString text = error;
    clear();
    m_error = text;
    return Failed;
}

QList<omObject *> structureReader::TakeObjects()
{
    return std::exchange(m_objects, {});
}

QList<omForm *> structureReader::TakeForms()
{
    return std::exchange(m_forms, {});
}

QList<omOperation *> structureReader::TakeMacros()
{
    return std::exchange(m_macros, {});
}

QList<int> structureReader::ParseSequence(const QString &text)
{
    QList<int> ids;
    QSet<QString> seen;
    const QStringList parts = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        if (seen.contains(part))
            continue;
        seen.insert(part);
        ids.append(part.toInt());
    }
    return ids;
}

structureReader::Result structureReader::ReadProject(const QString &projectDir,
                                                     const QString &projectName)
{
    clear();
    const QString file = QDir(projectDir).filePath(DB::StructFile());
    // Only a missing file makes a new project: a file that is there but gives no text is
    // refused, so that the next save cannot write an empty project over it.
    if (!QFileInfo::exists(file))
        return NoStructure;
    const QByteArray data = DB::GetStructData5(projectDir);
    if (data.isEmpty()) {
        // A failed save leaves its copy beside the file; loading never removes it.
        const QString copy = file + QStringLiteral(".bak");
        if (QFileInfo::exists(copy))
            return fail(
                Translator::Tr(QStringLiteral("The structure is broken. A copy is in the file %1"))
                    .arg(QDir::toNativeSeparators(copy)));
        return fail(Translator::Tr(QStringLiteral("Structure contains errors")));
    }
    return ReadText(data, projectName);
}

bool structureReader::checkVersion(const QString &projectName)
{
    if (!m_version.startsWith(QLatin1Char('6'))) {
        const QString shown = m_version.isEmpty() ? QStringLiteral("3") : m_version;
        m_error =
            QStringList{
                Translator::Tr(QStringLiteral(" Project %1 version %2")).arg(projectName, shown),
                Translator::Tr(QStringLiteral("To bring the data structure to version %1 "
                                              "follow:"))
                    .arg(CurrentVersion),
                Translator::Tr(QStringLiteral("1. in the program of %1 version - export to "
                                              ".tpr archive"))
                    .arg(shown),
                Translator::Tr(QStringLiteral("2. in current program - import from .tpr "
                                              "archive"))}
                .join(QLatin1Char('\n'));
        return false;
    }
    // A text that is not a number reads as 0 and passes.
    if (m_version.toDouble() > CurrentVersion.toDouble()) {
        m_error = Translator::Tr(
            QStringLiteral("Project was created in a later version - opening is impossible."));
        return false;
    }
    return true;
}

structureReader::Result structureReader::ReadText(const QByteArray &text,
                                                  const QString &projectName)
{
    clear();
    const QJsonObject root = parse(text);
    if (root.isEmpty())
        return fail(Translator::Tr(QStringLiteral("Structure contains errors")));

    const QJsonValue version = root.value(QLatin1String("ver"));
    m_version = version.isNull() ? CurrentVersion : version.toVariant().toString();
    if (!checkVersion(projectName))
        return fail(m_error);
    return read(root, nullptr);
}

structureReader::Result structureReader::ReadServerText(const QByteArray &text,
                                                        const QList<int> &allowed)
{
    clear();
    // The server is trusted with the version, not with the shape of what it sends.
    const QJsonObject root = parse(text);
    if (root.isEmpty() && !QJsonDocument::fromJson(text).isObject())
        return fail(Translator::Tr(QStringLiteral("Structure contains errors")));
    m_version = root.value(QLatin1String("ver")).toVariant().toString();
    return read(root, &allowed);
}

QJsonObject structureReader::parse(const QByteArray &text)
{
    QByteArray data = text;
    const int end = data.indexOf('\0');
    if (end >= 0)
        data.truncate(end);
    const QJsonDocument document = QJsonDocument::fromJson(data);
    return document.isObject() ? document.object() : QJsonObject();
}

structureReader::Result structureReader::read(const QJsonObject &root, const QList<int> *allowed)
{
    m_info = projectInfo(textOf(root.value(QLatin1String("pname"))), QString(),
                         textOf(root.value(QLatin1String("ver"))),
                         textOf(root.value(QLatin1String("prem"))));

    const QJsonArray constants = root.value(QLatin1String("CC")).toArray();
    for (const QJsonValue &value : constants) {
        const QJsonObject constant = value.toObject();
        m_constants.insert(constant.value(QLatin1String("n")).toVariant().toString(),
                           constant.value(QLatin1String("v")).toVariant().toString());
    }

    const QJsonObject objects = root.value(QLatin1String("OO")).toObject();
    const QJsonValue nextId = objects.value(QLatin1String("nid"));
    const QJsonValue order = objects.value(QLatin1String("seq"));
    if (nextId.isNull() || order.isNull())
        return fail(QString());
    m_nextId = intOf(nextId);
    m_order = ParseSequence(order.toVariant().toString());
    if (allowed) {
        // Only what the server lets this user see is listed; the rest stays loaded.
        QList<int> shown;
        const QStringList parts = order.toVariant().toString().split(QLatin1Char(','));
        for (const QString &part : parts) {
            bool number = false;
            const int id = part.toInt(&number);
            if (number && allowed->contains(id) && !shown.contains(id))
                shown.append(id);
        }
        m_order = shown;
    }
    const QJsonArray objectList = objects.value(QLatin1String("OL")).toArray();
    for (const QJsonValue &value : objectList) {
        auto *object = new omObject(-1, QString(), -1);
        object->LoadJson(value.toObject());
        m_objects.append(object);
    }

    const QJsonArray forms = root.value(QLatin1String("VF")).toArray();
    for (const QJsonValue &value : forms) {
        const QJsonObject element = value.toObject();
        const int kind = element.value(QLatin1String("t")).toInt(-1);
        const int id = element.value(QLatin1String("id")).toInt(-1);
        const int objectId = element.value(QLatin1String("oid")).toInt(-1);
        const QString name = textOf(element.value(QLatin1String("n")));
        if (kind == -1 || id == -1 || name.isEmpty())
            continue;
        omForm *form = omForm::createForm(Enums::FormType(kind), id, name, objectId);
        if (!form)
            continue;
        form->LoadJson(element);
        m_forms.append(form);
    }

    if (m_order.isEmpty() && !allowed) {
        for (const omObject *object : qAsConst(m_objects)) {
            if (object->id != 0)
                m_order.append(object->id);
        }
        for (const omForm *form : qAsConst(m_forms))
            m_order.append(form->id);
    }

    if (root.contains(QLatin1String("MM"))) {
        const QJsonObject macros = root.value(QLatin1String("MM")).toObject();
        const QJsonValue nextMacroId = macros.value(QLatin1String("nid"));
        const QJsonValue macroOrder = macros.value(QLatin1String("seq"));
        if (nextMacroId.isNull() || macroOrder.isNull())
            return fail(QString());
        m_nextMacroId = intOf(nextMacroId);
        m_macroOrder = ParseSequence(macroOrder.toVariant().toString());
        const QJsonArray list = macros.value(QLatin1String("ML")).toArray();
        for (const QJsonValue &value : list) {
            const QJsonObject element = value.toObject();
            if (!element.contains(QLatin1String("t")))
                continue;
            omOperation *macro = omOperation::createMacro(
                Enums::MacroType(intOf(element.value(QLatin1String("t")))));
            if (!macro)
                continue;
            macro->LoadJson(element);
            m_macros.append(macro);
        }
        if (m_macroOrder.size() != m_macros.size() && !allowed)
            m_macroOrder.clear();
    }
    if (m_macroOrder.isEmpty() && !allowed) {
        for (const omOperation *macro : qAsConst(m_macros))
            m_macroOrder.append(macro->id);
    }
    return Loaded;
}

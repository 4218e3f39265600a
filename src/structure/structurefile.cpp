#include "structure/structurefile.h"

#include "core/translator.h"
#include "structure/structurestore.h"
#include "model/omfield.h"
#include "model/omform.h"
#include "model/omobject.h"
#include "model/omoperation.h"
#include "storage/db.h"
#include "storage/tirnzip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryFile>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {
const QString Version = QStringLiteral("6.1");

QString joined(const QList<int> &ids)
{
    QStringList parts;
    parts.reserve(ids.size());
    for (const int id : ids)
        parts << QString::number(id);
    return parts.join(QLatin1Char(','));
}

template <typename T> bool appendAll(const QList<T *> &elements, QJsonArray *array)
{
    for (T *element : elements) {
        const QJsonObject json = element->ToJsonObject();
        if (json.isEmpty())
            return false;
        array->append(json);
    }
    return true;
}

omObject *systemObject(const structureFile::systemNames &names)
{
    auto *object = new omObject(0, names.object, -1);
    object->detailTabs = names.detail;
    object->AppendField(omField::createField(Enums::FT_String, object->nextFieldId, names.field));
    ++object->nextFieldId;
    return object;
}

// A renamed file is durable only once its folder is synced too.
void syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}
} // namespace

QString structureFile::FilePath(const QString &folder)
{
    return QDir(folder).filePath(DB::StructFile());
}

bool structureFile::BuildText(structureStore &store, const systemNames &names, QByteArray *text)
{
    text->clear();
    store.FixCounters();
    if (!store.FindObj(0))
        store.AddObject(systemObject(names), 0);
    if (store.objList.size() + store.formList.size() != store.ofOrder.size() + 1)
        return false;

    QJsonObject root{{QStringLiteral("ver"), Version},
                     {QStringLiteral("pname"), store.projInfo.name},
                     {QStringLiteral("prem"), store.projInfo.remarks}};
    if (!store.projectConstants.isEmpty()) {
        QJsonArray constants;
        for (auto it = store.projectConstants.cbegin(); it != store.projectConstants.cend(); ++it)
            constants.append(
                QJsonObject{{QStringLiteral("n"), it.key()}, {QStringLiteral("v"), it.value()}});
        root.insert(QStringLiteral("CC"), constants);
    }
    QJsonArray objects;
    QJsonArray forms;
    QJsonArray macros;
    if (!appendAll(store.objList, &objects) || !appendAll(store.formList, &forms) ||
        !appendAll(store.macroList, &macros))
        return false;
    root.insert(QStringLiteral("OO"), QJsonObject{{QStringLiteral("nid"), store.nextOFId},
                                                  {QStringLiteral("seq"), joined(store.ofOrder)},
                                                  {QStringLiteral("OL"), objects}});
    root.insert(QStringLiteral("VF"), forms);
    root.insert(QStringLiteral("MM"), QJsonObject{{QStringLiteral("nid"), store.nextMacroId},
                                                  {QStringLiteral("seq"), joined(store.macroOrder)},
                                                  {QStringLiteral("ML"), macros}});
    *text = QJsonDocument(root).toJson(QJsonDocument::Compact);
    return true;
}

bool structureFile::IsReadable(const QByteArray &text)
{
    const QJsonDocument document = QJsonDocument::fromJson(text);
    return document.isObject() && !document.object().isEmpty();
}

bool structureFile::Save(structureStore &store, const QString &folder, const systemNames &names)
{
    m_error.clear();
    const QString file = FilePath(folder);
    const QString copy = CopyPath(folder);

    // Without its copy the save does not start: a failure later could not be undone.
    if (QFileInfo::exists(copy) && !QFile::remove(copy)) {
        m_error = Translator::Tr(QStringLiteral("Cannot make the safety copy %1 of the "
                                                "structure file. Nothing was saved."))
                      .arg(QDir::toNativeSeparators(copy));
        return false;
    }
    const bool previous = QFileInfo::exists(file);
    if (previous && !makeCopy(file, copy)) {
        QFile::remove(copy);
        m_error = Translator::Tr(QStringLiteral("Cannot make the safety copy %1 of the "
                                                "structure file. Nothing was saved."))
                      .arg(QDir::toNativeSeparators(copy));
        return false;
    }

    bool saved = false;
    QByteArray text;
    if (BuildText(store, names, &text)) {
        const QString written = writeBeside(file, qCompress(text, 9));
        if (!written.isEmpty()) {
            const QByteArray read = readBack(written);
            if (!read.isEmpty() && IsReadable(read)) {
                if (previous)
                    QFile::setPermissions(written, QFileInfo(file).permissions());
                saved = std::rename(QFile::encodeName(written).constData(),
                                    QFile::encodeName(file).constData()) == 0;
                if (saved)
                    syncFolder(folder);
            }
            if (!saved)
                QFile::remove(written);
        }
    }
    QFile::remove(copy);
    return saved;
}

bool structureFile::makeCopy(const QString &file, const QString &copy)
{
    return QFile::copy(file, copy);
}

QString structureFile::writeBeside(const QString &target, const QByteArray &packed)
{
    QTemporaryFile temp(target + QStringLiteral(".XXXXXX"));
    if (!temp.open())
        return QString();
    const bool written =
        temp.write(packed) == packed.size() && temp.flush() && ::fsync(temp.handle()) == 0;
    if (!written)
        return QString();
    temp.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    temp.setAutoRemove(false);
    return temp.fileName();
}

QByteArray structureFile::readBack(const QString &path)
{
    QByteArray text = tirnZip::UnzipFile(path);
    const int end = text.indexOf('\0');
    if (end >= 0)
        text.truncate(end);
    return text;
}

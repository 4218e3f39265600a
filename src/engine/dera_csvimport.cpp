// CSV import (13): the records of a file become records of an object's table, all in one
// transaction that is kept only when the whole file was read and written.
#include "engine/csvimport.h"
#include "engine/dera.h"

#include "core/err.h"
#include "core/str.h"
#include "core/translator.h"
#include "engine/projectstructure.h"
#include "formulas/usefulfunctions.h"
#include "model/omobject.h"

#include <QFile>
#include <QTimer>

namespace {
constexpr int ImportFields = 6;
constexpr int TitleIntervalMs = 1000;
// Pending events are let through at most this often; a file of a million records would
// otherwise spend longer in the event loop than in reading.
constexpr int UpdateIntervalMs = 40;

QString fallbackDateFormat()
{
    return QStringLiteral("dd.MM.yyyy");
}
} // namespace

QString Dera::ImportCSV(const QStringList &fields)
{
    if (fields.size() != ImportFields) {
        answer(Enums::RC_ImportFailed, Err::WrongRequest());
        return QString();
    }
    const omObject *object = m_structure ? m_structure->FindObj(fields.at(0).toInt()) : nullptr;
    if (!object) {
        answer(Enums::RC_ImportFailed, Err::ObjNotFound());
        return QString();
    }
    // The table, the mode and the separator must be the ones the import dialog can give.
    bool modeOk = false;
    const int mode = fields.at(2).toInt(&modeOk);
    const bool knownMode = modeOk && (mode == Enums::IM_NoCheck || mode == Enums::IM_Skip ||
                                      mode == Enums::IM_Replace);
    // A link object without its two links has no table; its import reads no record.
    const QString table = omObject::TableName(object);
    const bool tableOk = table.isEmpty() ? object->type == Enums::OT_Link : table == fields.at(1);
    if (!tableOk || !knownMode || fields.at(4).size() != 1) {
        answer(Enums::RC_ImportFailed, Err::WrongRequest());
        return QString();
    }
    QFile file(fields.at(5));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        answer(Enums::RC_ImportFailed,
               Translator::Tr(QStringLiteral("Unable to open file")) + Str::Space() + fields.at(5));
        return QString();
    }

    // The title timer lives as long as the import reads; events reach it only through the
    // progress updates.
    auto *timer = new QTimer(this);
    timer->setInterval(TitleIntervalMs);
    connect(timer, &QTimer::timeout, this, &Dera::importProgressTimeout);
    timer->start();
    importCanceled = false;
    importCounter.clear();
    importCounter2.clear();
    m_progressThrottle.invalidate();
    if (m_progress.show)
        m_progress.show();
    if (m_progress.setTitle)
        m_progress.setTitle(Translator::Tr(QStringLiteral("Data import")));
    importTitleFormat = Translator::Tr(QStringLiteral("Data import (%1)"));

    csvImport import(this, object, fields.at(1), mode);
    const QString result = import.run(&file, fields.at(3), fields.at(4).at(0));
    importTitleFormat.clear();
    delete timer;
    return result;
}

void Dera::SetProgressHooks(progressHooks hooks)
{
    m_progress = std::move(hooks);
}

void Dera::SetImportFormats(const QString &dateFormat, const QLocale &locale)
{
    m_importDateFormat = dateFormat;
    m_importLocale = locale;
}

QString Dera::importDateFormat() const
{
    if (!m_importDateFormat.isEmpty())
        return m_importDateFormat;
    const usefulFunctions *uf = usefulFunctions::s_pInstance;
    return uf && !uf->DateFormat().isEmpty() ? uf->DateFormat() : fallbackDateFormat();
}

QLocale Dera::importLocale() const
{
    if (m_importLocale)
        return *m_importLocale;
    const usefulFunctions *uf = usefulFunctions::s_pInstance;
    return uf ? uf->SystemLocale() : QLocale::system();
}

void Dera::progressUpdate()
{
    if (!m_progress.update)
        return;
    if (m_progressThrottle.isValid() && m_progressThrottle.elapsed() < UpdateIntervalMs)
        return;
    m_progressThrottle.start();
    m_progress.update();
}

void Dera::importProgressTimeout()
{
    if (!importTitleFormat.isEmpty() && m_progress.setTitle)
        m_progress.setTitle(importTitleFormat.arg(importCounter));
}

void Dera::importProgressCanceled()
{
    importCanceled = true;
}

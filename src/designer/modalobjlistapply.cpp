// The object editor's checks and rewrites that go beyond its controls: the result types of
// Calculation fields, and a changed composite formula applied to the stored records.
#include "designer/modalobjlist.h"

#include "core/logger.h"
#include "core/translator.h"
#include "designer/sdiobjects.h"
#include "structure/calcresulttyper.h"
#include "structure/compositeapplyworker.h"
#include "formulas/usefulfunctions.h"
#include "model/omcompositefield.h"
#include "model/omfield.h"
#include "model/omformlink.h"
#include "model/omformlinkcompositefield.h"
#include "storage/db.h"
#include "widgets/progressoverlay.h"
#include "widgets/windowhost.h"

#include <QDate>
#include <QMessageBox>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QTime>

namespace {
// The deepest chain of objects the catalogue of a formula check follows, this one included.
const unsigned char CalcLinkDepth = 8;
} // namespace

omObject *modalObjList::findObject(int id)
{
    if (id == object.id)
        return &object;
    return designer ? designer->FindObj(id) : nullptr;
}

bool modalObjList::updateCalcFieldsResultTypes()
{
    const usefulFunctions *useful = usefulFunctions::s_pInstance;
    if (!useful)
        return true;
    const omField *failed = nullptr;
    QString reason;
    if (calcResultTyper::TypeObject(
            &object, [this](int id) { return findObject(id); }, CalcLinkDepth, *useful,
            QDate::currentDate(), QTime::currentTime(), &failed, &reason))
        return true;
    QString text = Translator::Tr(QStringLiteral("Cannot define result type for calc field "
                                                 "<b>%1</b>"))
                       .arg(failed->PrefixedName());
    if (!reason.isEmpty())
        text += QStringLiteral(":<br/>") + reason;
    if (mainWindow)
        mainWindow->Error(Translator::Tr(QStringLiteral("Error")), text, this);
    return false;
}

bool modalObjList::IsApplying() const
{
    return progress && progress->IsShown();
}

void modalObjList::reject()
{
    if (IsApplying())
        return;
    sizeSavingDialog::reject();
}

QString modalObjList::redefinitionWarnings(int fieldId) const
{
    QString warnings;
    if (!designer)
        return warnings;
    const QList<omForm *> forms = designer->FindObjForms(object.id);
    for (omForm *form : forms) {
        if (form->type != Enums::FormT_List)
            continue;
        const QList<omFormLinkField *> columns =
            omFormLink::FindFieldsByType(static_cast<omFormLink *>(form), Enums::FT_Composite);
        for (omFormLinkField *column : columns) {
            if (column->id == fieldId &&
                static_cast<omFormLinkCompositeField *>(column)->childObjectId != -1) {
                warnings += Translator::Tr(QStringLiteral("Composite field is <b>redefined</b> "
                                                          "in form %1!"))
                                .arg(form->PrefixedName()) +
                            QStringLiteral("<br/>");
                break;
            }
        }
    }
    return warnings;
}

bool modalObjList::hasColumn(QSqlDatabase *db, int fieldId) const
{
    return db->record(omObject::TableName(&object)).contains(QStringLiteral("f%1").arg(fieldId));
}

void modalObjList::applyCompositeFormula(int fieldId)
{
    // A new object has no stored records yet, and neither has a field added in this dialog.
    if (!editing || !mainWindow || IsApplying() || applyWorker->IsBusy())
        return;
    const QString warnings = redefinitionWarnings(fieldId);
    if (!save())
        return;
    QSqlDatabase *db = mainWindow->GetDB(true);
    if (!db || !hasColumn(db, fieldId))
        return;
    const int count = DB::GetRecordsCount(db, omObject::TableName(&object));
    if (count <= 0)
        return;
    const QString question =
        warnings + Translator::Tr(QStringLiteral("%1 records will be updated.")).arg(count) +
        QLatin1Char(' ') + Translator::Tr(QStringLiteral("Continue?"));
    if (mainWindow->Question(Translator::Tr(QStringLiteral("Apply formula")), question,
                             Translator::Tr(QStringLiteral("Yes")),
                             Translator::Tr(QStringLiteral("No")), true, this) != QMessageBox::Yes)
        return;

    applyFieldId = fieldId;
    progress->Show();
    progressTitle = Translator::Tr(QStringLiteral("Processing record %1 of %2"));
    progressTotal = QString::number(count);
    const QDir folder = mainWindow->Dir(mainWindow->CurrentProject(), false);
    applyWorker->SetDatabase(folder.filePath(DB::DBFile()), DB::ProjectKey(folder.path()));
    const QHash<QString, QString> *constants = mainWindow->GetConstants();
    if (!applyWorker->Start(
            object, fieldId, [this](int id) { return findObject(id); },
            constants ? *constants : QHash<QString, QString>())) {
        progress->Hide();
        applyFormulaFailed();
        return;
    }
    progressTimer.start();
    progressTimeout();
}

void modalObjList::applyFinished(bool ok)
{
    progressTimer.stop();
    progress->Hide();
    if (mainWindow && mainWindow->LogUserOn() && logger::instance())
        logger::instance()->WriteAdminLog(QStringLiteral("Composite field - apply formula"));
    if (ok)
        keepAppliedFormula();
    else
        applyFormulaFailed();
}

void modalObjList::keepAppliedFormula()
{
    // The records hold the applied formula's texts now: the stored field takes the formula at
    // once, so that a Cancel of the dialog cannot part the structure from the records.
    const auto *applied =
        dynamic_cast<const omCompositeField *>(omObject::FindField(&object, applyFieldId));
    omObject *stored = designer ? designer->FindObj(object.id) : nullptr;
    auto *target = dynamic_cast<omCompositeField *>(omObject::FindField(stored, applyFieldId));
    if (!applied || !target || target->formula == applied->formula)
        return;
    target->formula = applied->formula;
    if (!designer->saveStructure())
        designer->ReportSaveFailure();
}

void modalObjList::applyFormulaFailed()
{
    if (!mainWindow)
        return;
    QString text = Translator::Tr(QStringLiteral("Database update failed."));
    if (!applyWorker->Error().isEmpty())
        text += QStringLiteral("\n\n") + applyWorker->Error();
    mainWindow->msgBox(text, Enums::MT_Error, this);
}

void modalObjList::progressTimeout()
{
    progress->SetTitle(progressTitle.arg(applyWorker->Progress()).arg(progressTotal));
}

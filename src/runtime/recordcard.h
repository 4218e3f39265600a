#pragma once

#include "core/answerhandler.h"
#include "core/enums.h"
#include "widgets/sizesavingdialog.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

// A record card: adds, copies or edits one record of an object, or, in initial-record mode,
// returns its values to the designer. The main window creates it, connects it and runs it;
// a card with automatic saving stays invisible, saves itself and finishes.
class recordCard : public sizeSavingDialog, public answerHandler
{
    Q_OBJECT
public:
    explicit recordCard(QWidget *parent = nullptr);

    // The main record under which the card's record is a sub-record.
    virtual void SetMainObjRecId(int mainObjId, int mainRecId) = 0;
    // Add (recId -1), copy (copy true) or edit; applyDefaults fills an added record with its
    // default values and the given ones.
    virtual void Init(int recId, bool copy, bool showOwnInnerLinks, bool applyDefaults,
                      QHash<int, QString> values) = 0;
    // Puts the values (field id to stored value) into the controls.
    virtual void InitWithValues(QHash<int, QString> values) = 0;
    // Default values; with keepControls a field keeps the value now in its control.
    virtual void ProcessDefaults(bool keepControls, QHash<int, QString> values) = 0;
    // Starts loading the card's data.
    virtual void LoadData() = 0;
    // Single-file mode: one sub-record per chosen file.
    virtual void OpenMultiFileDialog() = 0;

    // What Init set: the record (-1 for a new one) and whether inner links back to the
    // card's own object show.
    virtual int RecordId() const = 0;
    virtual bool ShowsOwnInnerLinks() const = 0;
    // False for a card that cannot serve what it was made for; the main window drops it.
    virtual bool IsUsable() const { return true; }
    // The request the card waited for was answered with a failure, which the main window
    // shows; the card leaves its waiting state.
    virtual void AnswerFailed() {}
    // The end of an upload of attached files: the local paths the server took and those it
    // refused or never got.
    virtual void UploadFileReady(const QStringList &uploaded, const QStringList &failed)
    {
        Q_UNUSED(uploaded)
        Q_UNUSED(failed)
    }
    // The names of the asked files that the server holds.
    virtual void CheckFilesExistReady(const QStringList &existing) { Q_UNUSED(existing) }

signals:
    void RequestData(Enums::RCode code, QByteArray data, bool wait);
    void UpdateCaller(bool afterAddMain, int objId, int recIdToSel);
    void UpdateCaller(bool afterAddMain, int objId, int recIdToSel, int subRecIdToSel);
    void Cancel(int objId, int recId);
    void ReturnValues(int idx, QStringList fieldsList);
};

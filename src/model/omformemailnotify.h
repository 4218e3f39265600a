#pragma once

#include "model/omform.h"

#include <QList>
#include <QSharedPointer>

class omFormEmailField;

// E-mail notification form: lists the records of its object and asks the server to mail a
// notice about one of them; its service fields name where recipient, address, subject and
// text come from. Copies share the field objects (a field lives as long as the last form
// holding it); Copy makes new ones. The older XML structure has no such forms, so it keeps
// the base reader.
class omFormEmailNotify : public omForm
{
public:
    omFormEmailNotify();
    // An id of -1 becomes 1.
    omFormEmailNotify(int id, const QString &name, int objectId);
    omFormEmailNotify(const omFormEmailNotify &other);
    omFormEmailNotify &operator=(const omFormEmailNotify &other);
    ~omFormEmailNotify() override;

    // A form equal to the source whose fields are new objects.
    static omFormEmailNotify Copy(const omFormEmailNotify &source);

    void LoadJson(const QJsonObject &json) override;
    // Marks the first field shown in the list, in the model too, before writing it.
    QJsonObject ToJsonObject() override;

    // The first field of the object's field, or null (also for a null form).
    static omFormEmailField *FindField(const omFormEmailNotify *form, int id);
    static QList<omFormEmailField *> FindFieldsByType(const omFormEmailNotify *form,
                                                      Enums::FormFieldType type);

    QList<QSharedPointer<omFormEmailField>> fields; // "FF", in column order
    QList<Enums::BtnType> buttons;                  // "btn": record buttons offered
    QList<int> tabs;                                // "tabs": detail tabs shown, 1 to 8
    QList<int> editTabs;                            // "etabs": detail tabs editable
    QString emailServer;     // "emailServer": the sending mail account's address
    int recipientFid = -1;   // "recipientFid": Object field linking to the recipient
    int emailFid = -1;       // "emailFid": the recipient object's address field
    int subjectFid = -1;     // "subjectFid"
    int bodyFid = -1;        // "bodyFid": the message text
    int doneFid = -1;        // "doneFid": Switch field marking a record done
    QString doneValue;       // "doneValue"
    int conditionFid = -1;   // "conditionFid"
    int dateFid = -1;        // "dateFid"
    int timeFid = -1;        // "timeFid"
    int resultFid = -1;      // "resultFid"
    QString doneResultValue; // "doneResultValue": kept for the server, set by no editor
};

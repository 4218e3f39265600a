#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class omField;
class omFormEmailNotify;
class omObject;
class projectStructure;

// The e-mail notification form designer's rules that need no widget: the mail accounts it
// offers, the tab names, which fields each service box offers, and its working copy.
class emailFormRules
{
public:
    enum Service {
        SF_Recipient,
        SF_Subject,
        SF_Content,
        SF_Done,
        SF_Condition,
        SF_Date,
        SF_Time,
        SF_Result
    };

    // The sender addresses of the mail accounts kept under "EA" in the settings file at
    // iniPath, after an empty first entry; empty when the file, the key or any account is
    // missing or the value cannot be read. Only the addresses are read: passwords stay out.
    static QStringList Accounts(const QString &iniPath);
    // The same from the stored value itself (qCompress of {"EE":[{"email":...}, ...]}).
    static QStringList AccountsFromValue(const QByteArray &value);

    // The eight detail tabs a form can show, numbered 1 to 8: the object's own tab names
    // first, then the numbers' texts.
    static QList<QPair<int, QString>> TabNames(const omObject *object);

    // The object's fields, in field order, that the service box offers.
    static QList<const omField *> ServiceFields(const omObject *object, Service service);
    // The object that the object's Object-link field recipientFid links to, or null.
    static const omObject *RecipientObject(const projectStructure &structure,
                                           const omObject *object, int recipientFid);
    // The Email-kind String fields of the recipient's object, in field order.
    static QList<const omField *> EmailFields(const omObject *recipientObject);

    // Whether a save of prefix + name is refused because another element bears it; the
    // form's own stored name (loaded, empty for a new form and a copy) is always free.
    static bool NameTaken(const QStringList &existing, const QString &prefixedName,
                          const QString &loaded);

    // A working copy whose fields are objects of its own, so that edits made before a
    // Cancel never reach the stored form.
    static omFormEmailNotify WorkingCopy(const omFormEmailNotify &stored);
};

#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class omObject;

// The ready-made objects a user can copy into a project with ready records (countries with
// their flags and codes, SMS gateways, icons), and the value lists their records feed.
class embeddedTemplates
{
public:
    embeddedTemplates() = delete;

    // The English names of the countries, the file names of their flag pictures.
    static QStringList Countries();
    // The three templates by their (translated) names, owned by the caller: "Icons" without
    // fields, "Countries" (Flag, Name, Code) and "SMS gateways" (Name, Parameters, Password).
    // countryTitles are the translated country names, the Flag field's values.
    static QHash<QString, omObject *> Build(const QString &icons, const QString &countries,
                                            const QString &smsGateways,
                                            const QStringList &countryTitles);
    // The value of the field in each record, in record order, duplicates kept.
    static QStringList KeyValues(const QList<QHash<int, QString>> &records, int fid);
    // The values followed by each added one that is not among them yet (case-sensitive).
    static QStringList Extended(QStringList values, const QStringList &added);
};

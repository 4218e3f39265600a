#pragma once

#include "testconnection.h"

#include "core/str.h"
#include "engine/dera.h"
#include "engine/projectstructure.h"
#include "model/omcombifield.h"
#include "model/omfield.h"
#include "model/omform.h"
#include "model/omnumberfield.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "model/omstringfield.h"
#include "storage/db.h"

#include <QSqlRecord>
#include <QTemporaryDir>

#include <memory>
#include <vector>

// One answer the engine gave: its code and its text.
struct engineAnswer
{
    int code;
    QString text;
};

// A model of its own: objects created here and deleted with it.
class testStructure : public projectStructure
{
public:
    ~testStructure() override { qDeleteAll(m_objects); }

    QList<omObject *> Objects() const override { return m_objects; }

    omObject *AddObject(int id, int type = Enums::OT_List)
    {
        auto *object = new omObject(id, QStringLiteral("Object %1").arg(id), 1);
        object->type = type;
        m_objects << object;
        return object;
    }

    static omField *AddField(omObject *object, Enums::FieldType type, int id)
    {
        omField *field = omField::createField(type, id, QStringLiteral("Field %1").arg(id));
        object->AppendField(field);
        return field;
    }

    static void AddLink(omObject *object, int id, int linkedObjectId, bool inner = false)
    {
        auto *link = static_cast<omObjLinkField *>(AddField(object, Enums::FT_Object, id));
        link->objectId = linkedObjectId;
        link->innerLink = inner;
    }

    // An object of the field types a CSV file carries: string, number with 2 decimals, date,
    // time, combination (red, green, blue), link to object 7, text, switch; and a label, which
    // has no column, when asked.
    omObject *AddCsvObject(int id, bool withLabel = true)
    {
        omObject *object = AddObject(id);
        AddField(object, Enums::FT_String, 1);
        static_cast<omNumberField *>(AddField(object, Enums::FT_Number, 2))->decimals = 2;
        AddField(object, Enums::FT_Date, 3);
        AddField(object, Enums::FT_Time, 4);
        static_cast<omCombiField *>(AddField(object, Enums::FT_Combination, 5))->variants =
            QStringList{"red", "green", "blue"};
        AddLink(object, 6, 7);
        AddField(object, Enums::FT_Text, 7);
        AddField(object, Enums::FT_Switch, 8);
        if (withLabel)
            AddField(object, Enums::FT_Label, 9);
        return object;
    }

    // Forms handed to the engine, owned by the structure.
    QList<omForm *> Forms() const override
    {
        QList<omForm *> forms;
        for (const auto &form : m_forms)
            forms << form.get();
        return forms;
    }
    void AddForm(omForm *form) { m_forms.emplace_back(form); }

private:
    QList<omObject *> m_objects;
    std::vector<std::unique_ptr<omForm>> m_forms;
};

// A project database in a temporary folder, its model and an engine over both; every answer
// the engine gives is kept in order.
class deraFixture
{
public:
    deraFixture()
        : m_dir(std::make_unique<QTemporaryDir>()),
          m_connection(
              std::make_unique<TestConnection>(m_dir->filePath(QStringLiteral("Tirn6_1.tdb")))),
          engine(&structure, [this] { return m_connection->db(); })
    {
        // A throw-away file: no need to wait for the disk after every write.
        m_connection->exec(QStringLiteral("PRAGMA synchronous=OFF"));
    }

    bool opened() const { return m_connection->opened(); }

    // The tables of every object of the model as the schema layer makes them; empty on
    // success, else the error.
    QString createTables() const
    {
        QSqlDatabase db = m_connection->db();
        for (const omObject *object : structure.Objects()) {
            QString error;
            if (object->type == Enums::OT_Link) {
                const QList<omObjLinkField *> links = omObject::FindInnerLinks(object);
                error = DB::CreateTable(&db, qMin(links.at(0)->objectId, links.at(1)->objectId),
                                        qMax(links.at(0)->objectId, links.at(1)->objectId));
            } else {
                error = DB::CreateTableWithPK(&db, object->id);
            }
            if (error.isEmpty())
                error = DB::AddColumns(&db, object);
            if (!error.isEmpty())
                return error;
        }
        return QString();
    }

    // Goods (5) made and sold by makers (7) of countries (9), and the link object 20 between
    // goods and makers (t5_7). The same records serve the filter, order and hardening tests.
    bool buildShop()
    {
        omObject *countries = structure.AddObject(9);
        testStructure::AddField(countries, Enums::FT_String, 1);
        omObject *makers = structure.AddObject(7);
        testStructure::AddField(makers, Enums::FT_String, 1);
        testStructure::AddField(makers, Enums::FT_String, 2);
        testStructure::AddLink(makers, 3, 9);
        testStructure::AddField(makers, Enums::FT_Number, 4);
        omObject *goods = structure.AddObject(5);
        testStructure::AddField(goods, Enums::FT_String, 1);
        testStructure::AddField(goods, Enums::FT_Number, 2);
        testStructure::AddLink(goods, 3, 7);
        static_cast<omStringField *>(testStructure::AddField(goods, Enums::FT_String, 4))->subtype =
            Enums::ST_Tags;
        testStructure::AddField(goods, Enums::FT_Date, 6);
        testStructure::AddField(goods, Enums::FT_Switch, 8);
        testStructure::AddField(goods, Enums::FT_Combination, 9);
        testStructure::AddLink(goods, 10, 7);
        testStructure::AddField(goods, Enums::FT_Text, 11);
        testStructure::AddField(goods, Enums::FT_Number, 13);
        testStructure::AddField(goods, Enums::FT_FieldLink, 14);
        omObject *goodsMakers = structure.AddObject(20, Enums::OT_Link);
        testStructure::AddLink(goodsMakers, 1, 5, true);
        testStructure::AddLink(goodsMakers, 2, 7, true);
        testStructure::AddField(goodsMakers, Enums::FT_Number, 3);

        if (!createTables().isEmpty())
            return false;
        QSqlDatabase db = m_connection->db();
        if (!DB::CreateIndex(&db, QStringLiteral("t5"), 1).isEmpty())
            return false;
        const QStringList goodsColumns = {
            QStringLiteral("f1"), QStringLiteral("f2"),  QStringLiteral("f3"),
            QStringLiteral("f4"), QStringLiteral("f6"),  QStringLiteral("f8"),
            QStringLiteral("f9"), QStringLiteral("f10"), QStringLiteral("f11")};
        const QVariant none(QVariant::Int);
        const QList<QVariantList> goodsRows = {
            {"Apple", 1.5, 1, "red, blue", 2459000, "A", "#a##b#", 2, "He said \"hi\""},
            {"Apricot", 2.25, 2, "blue,green", 2459010, "", "#b#", 1, ""},
            {"Banana", 10, none, "", 2459020, "B", "#c#", 3, ""},
            {"Cherry", 5, -1, "Green", 2459030, "A", "#a#", 1, ""},
            {"Say \"yes\"", 7, 3, "reddish", 2459040, "B", "", 2, ""},
            {"Fig", 3, none, none, 2459050, "6", "#ab#", none, ""},
            {"Grape", 4, 2, "", 2459060, "f0", "", 3, ""},
        };
        bool ok = insert(QStringLiteral("t9"), {QStringLiteral("f1")}, {"France"}) &&
                  insert(QStringLiteral("t9"), {QStringLiteral("f1")}, {"Japan"});
        const QStringList makerColumns = {QStringLiteral("f1"), QStringLiteral("f2"),
                                          QStringLiteral("f3")};
        ok = ok && insert(QStringLiteral("t7"), makerColumns, {"Acme", "Paris", 1}) &&
             insert(QStringLiteral("t7"), makerColumns, {"Zenith", "Osaka", 2}) &&
             insert(QStringLiteral("t7"), makerColumns, {"Bolt", "Lyon", none});
        for (const QVariantList &row : goodsRows)
            ok = ok && insert(QStringLiteral("t5"), goodsColumns, row);
        const QStringList linkColumns = {QStringLiteral("f1"), QStringLiteral("f2"),
                                         QStringLiteral("f3")};
        ok = ok && insert(QStringLiteral("t5_7"), linkColumns, {1, 1, 0.5}) &&
             insert(QStringLiteral("t5_7"), linkColumns, {2, 1, 0.25}) &&
             insert(QStringLiteral("t5_7"), linkColumns, {4, 2, 1});
        return ok;
    }
    const TestConnection &connection() const { return *m_connection; }

    // The project folder: the folder of the database file.
    QString folder() const { return m_dir->path(); }

    // Answers written "code text", one item each.
    static QStringList Written(const QList<engineAnswer> &answers)
    {
        QStringList items;
        for (const engineAnswer &a : answers)
            items << QStringLiteral("%1 %2").arg(a.code).arg(a.text);
        return items;
    }

    bool exec(const QString &sql) const { return m_connection->exec(sql); }

    // Inserts a record of the given columns and values, values bound.
    bool insert(const QString &table, const QStringList &columns, const QVariantList &values) const
    {
        QSqlQuery query(m_connection->db());
        QStringList marks;
        for (int i = 0; i < values.size(); ++i)
            marks << QStringLiteral("?");
        query.prepare(
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
        for (const QVariant &value : values)
            query.addBindValue(value);
        return query.exec();
    }

    // Every row of the query, its cells joined by "|", "NULL" for no value.
    QStringList rows(const QString &sql) const
    {
        QSqlQuery query(m_connection->db());
        if (!query.exec(sql))
            return {QStringLiteral("failed: ") + sql};
        QStringList result;
        while (query.next()) {
            QStringList cells;
            for (int i = 0; i < query.record().count(); ++i)
                cells << (query.value(i).isNull() ? QStringLiteral("NULL")
                                                  : query.value(i).toString());
            result << cells.join(QLatin1Char('|'));
        }
        return result;
    }

    // Answers written "code text", one item each.
    static QStringList written(const QList<engineAnswer> &answers)
    {
        QStringList items;
        for (const engineAnswer &a : answers)
            items << QStringLiteral("%1 %2").arg(a.code).arg(a.text);
        return items;
    }

    int count(const QString &table) const
    {
        return m_connection->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
    }

    // A batch as the dispatcher hands it: split at "|||" with empty pieces dropped.
    QList<engineAnswer> batch(Enums::RCode code, const QString &payload)
    {
        answers.clear();
        engine.RunBatch(code, payload.split(Str::Sep1(), Qt::SkipEmptyParts), responder());
        return answers;
    }

    QList<engineAnswer> single(Enums::RCode code, const QString &payload)
    {
        answers.clear();
        engine.ProcessRequest(code, payload.toUtf8(), responder());
        return answers;
    }

    // The rows part of a one-answer list batch as record ids, or "refused" when the engine
    // answered a failure.
    QStringList listIds(const QString &table, int objectId, const QString &filter,
                        const QString &sort)
    {
        const QString request = QStringList{QString::number(objectId),
                                            QStringLiteral("L"),
                                            table,
                                            QStringLiteral("%1||.0").arg(objectId),
                                            filter,
                                            QString(),
                                            sort}
                                    .join(Str::Sep2());
        const QList<engineAnswer> got = batch(Enums::RC_List, request);
        if (got.size() != 1 || got.first().code != Enums::RC_List)
            return {QStringLiteral("refused")};
        const QStringList parts = got.first().text.split(Str::Sep2());
        if (parts.size() < 5)
            return {QStringLiteral("malformed")};
        return parts.at(4).split(Str::Sep3(), Qt::SkipEmptyParts);
    }

private:
    requestEngine::Responder responder()
    {
        return [this](int code, const QByteArray &data, int) {
            answers << engineAnswer{code, QString::fromUtf8(data)};
        };
    }

    // Declared before the engine, which is built over them.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TestConnection> m_connection;

public:
    testStructure structure;
    QList<engineAnswer> answers;
    Dera engine;
};
